/*
 * Hashes and checks passwords with libsodium's Argon2id and loads a logged-in account's ID and
 * rights into the shared globals. Hashing folds the password, takes its cost from hashLimits (the
 * set override, else the environment, else the interactive defaults, always clamped) and returns
 * the library's self-describing string. Verifying refuses any stored text without the Argon2id
 * prefix before the library is called. logIn reads the account's row, verifies, then calls
 * loadRights.
 */
#include "core/Passwords.h"

#include "core/db/Recordset.h"
#include "core/db/Schema.h"
#include "core/globals.h"

#include <sodium.h>

#include <optional>
#include <stdexcept>

namespace pw {

namespace {

// Stored already clamped, so hashLimits returns it as it is.
std::optional<HashLimits> chosenLimits;

void ensureSodium()
{
    // The static is initialised on the first call only; sodium_init gives 0 or 1 on success and -1
    // on failure, and a failure throws again on every later call because the stored result stays.
    static const int ready = sodium_init();
    if (ready < 0)
        throw std::runtime_error("The password library could not be started.");
}

// Each field is brought into libsodium's Argon2 bounds on its own, so an ops of 0 or a huge mem
// from the environment becomes the nearest allowed value instead of a hashing failure.
HashLimits clamp(HashLimits l)
{
    const auto opsMin = static_cast<unsigned long long>(crypto_pwhash_opslimit_min());
    const auto opsMax = static_cast<unsigned long long>(crypto_pwhash_opslimit_max());
    const std::size_t memMin = crypto_pwhash_memlimit_min();
    const std::size_t memMax = crypto_pwhash_memlimit_max();
    if (l.ops < opsMin) l.ops = opsMin;
    if (l.ops > opsMax) l.ops = opsMax;
    if (l.mem < memMin) l.mem = memMin;
    if (l.mem > memMax) l.mem = memMax;
    return l;
}

unsigned long long envNumber(const char* name, unsigned long long fallback)
{
    bool ok = false;
    // An unset, blank or non-numeric variable leaves ok false, and the fallback is used.
    const qulonglong v = qEnvironmentVariable(name).trimmed().toULongLong(&ok);
    return ok ? v : fallback;
}

} // namespace

HashLimits hashLimits()
{
    if (chosenLimits)
        return *chosenLimits;
    HashLimits l;
    l.ops = envNumber("CORVANTIS_PWHASH_OPS", crypto_pwhash_opslimit_interactive());
    l.mem = static_cast<std::size_t>(envNumber("CORVANTIS_PWHASH_MEM", crypto_pwhash_memlimit_interactive()));
    return clamp(l);
}

void setHashLimits(const std::optional<HashLimits>& limits)
{
    chosenLimits = limits ? std::optional<HashLimits>(clamp(*limits)) : std::nullopt;
}

HashLimits minimumHashLimits()
{
    return clamp({crypto_pwhash_opslimit_min(), crypto_pwhash_memlimit_min()});
}

QString foldPassword(const QString& password)
{
    return password.toUpper();
}

QString hashPassword(const QString& password)
{
    ensureSodium();
    const QByteArray plain = foldPassword(password).toUtf8();
    const HashLimits l = hashLimits();
    // crypto_pwhash_STRBYTES is the library's largest hash string, its terminating zero included.
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, plain.constData(), static_cast<unsigned long long>(plain.size()), l.ops,
                              l.mem, crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw std::runtime_error("Out of memory while storing the password.");
    // The hash string is ASCII, so Latin-1 keeps it unchanged.
    return QString::fromLatin1(out);
}

bool isPasswordHash(const QString& stored)
{
    // The length check keeps a stored text longer than the library's fixed string size from
    // reaching it.
    return stored.startsWith(QLatin1String(crypto_pwhash_argon2id_STRPREFIX))
        && stored.size() < int(crypto_pwhash_STRBYTES);
}

bool verifyPassword(const QString& password, const QString& stored)
{
    if (!isPasswordHash(stored))
        return false;
    ensureSodium();
    const QByteArray plain = foldPassword(password).toUtf8();
    const QByteArray hash = stored.toLatin1();
    return crypto_pwhash_str_verify(hash.constData(), plain.constData(),
                                    static_cast<unsigned long long>(plain.size())) == 0;
}

bool isBuiltInAccount(const QString& uid)
{
    return uid.toUpper() == QLatin1String("MIRENDALE");
}

int longestUserId()
{
    // The schema must hold table PO with column Login: both lookups are dereferenced without a
    // check.
    return db::findTable(QStringLiteral("PO"))->column(QStringLiteral("Login"))->size;
}

const std::array<RightColumn, 10>& rightColumns()
{
    static const std::array<RightColumn, 10> table{{
        {"projects", &gRightProjects},
        {"masters", &gRightMasters},
        {"purchase", &gRightPurchase},
        {"reports", &gRightReports},
        {"reprints", &gRightReprints},
        {"admin", &gRightAdmin},
        {"DelData", &gRightDelete},
        {"tenders", &gRightTenders},
        {"contracts", &gRightContracts},
        {"subcontracts", &gRightSubcontracts},
    }};
    return table;
}

void loadRights(const db::Recordset& row)
{
    // Read everything first, so an error leaves the previous user's rights whole.
    const QString uid = row.field("UID").toString();
    std::array<bool, 10> rights{};
    for (std::size_t i = 0; i < rights.size(); ++i)
        rights[i] = row.field(rightColumns()[i].column).toBool();
    gUserID = uid;
    for (std::size_t i = 0; i < rights.size(); ++i)
        *rightColumns()[i].variable = rights[i];
}

bool logIn(const QString& uid, const QString& password)
{
    db::Recordset rs;
    // The UID is bound as a parameter, not spliced into the SQL.
    rs.open(QStringLiteral("select * from [Login] where [UID] = ?"), {uid}, db::Recordset::ReadOnly);
    // An unknown UID gets the same false as a wrong password.
    if (rs.eof())
        return false;
    if (!verifyPassword(password, rs.field("PWD").toString()))
        return false;
    loadRights(rs);
    return true;
}

} // namespace pw
