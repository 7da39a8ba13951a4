// User passwords and accounts. A password is never stored: the table login keeps an
// Argon2id hash of it, made after folding it to upper case, because passwords have
// always been compared without regard to letter case.
#pragma once

#include <QString>

#include <array>
#include <cstddef>
#include <optional>

namespace db {
class Recordset;
}

namespace pw {

// The cost of a new hash. Verifying uses the cost written into the stored hash, so
// changing these never locks anybody out.
struct HashLimits {
    unsigned long long ops = 0; // passes
    std::size_t mem = 0;        // bytes
};

// In effect: what setHashLimits gave, else $CORVANTIS_PWHASH_OPS and
// $CORVANTIS_PWHASH_MEM (bytes) when set, else libsodium's interactive limits.
// Values outside libsodium's range are brought into it.
HashLimits hashLimits();
// Fixes the limits for the run; nullopt goes back to the environment and defaults.
void setHashLimits(const std::optional<HashLimits>& limits);
// The cheapest limits Argon2id allows (tests).
HashLimits minimumHashLimits();

// The password as it is hashed and checked: upper case (Unicode).
QString foldPassword(const QString& password);
// The stored form of a password: an Argon2id hash string of the folded password.
// Raises std::runtime_error when hashing fails (out of memory).
QString hashPassword(const QString& password);
// Whether password is the one whose hash is stored. A stored text that is not a
// hash of ours matches no password.
bool verifyPassword(const QString& password, const QString& stored);
bool isPasswordHash(const QString& stored);

// ---- accounts -------------------------------------------------------------------

// The built-in account, protected by the users and first-run windows.
inline constexpr const char* builtInAccount = "Mirendale";
// Whether a typed user ID names the built-in account (any letter case).
bool isBuiltInAccount(const QString& uid);
// The longest user ID an account may have: bills, orders, requests and receptions keep
// the user's ID in a column of this size, so a longer ID could log in but never save one.
int longestUserId();

// The ten rights: column of login, and the shared variable the log-in fills from it,
// in the order of the table.
struct RightColumn {
    const char* column;
    bool* variable;
};
const std::array<RightColumn, 10>& rightColumns();

// Copies the current row's user ID and ten rights into gUserID and the right
// variables (a Null right reads false).
void loadRights(const db::Recordset& row);

// Looks up an account by ID (compared as the database compares text, without regard
// to ASCII letter case) and checks the password against its hash. On success the
// account's ID and rights are loaded into the shared variables and true is returned;
// otherwise nothing changes.
bool logIn(const QString& uid, const QString& password);

} // namespace pw
