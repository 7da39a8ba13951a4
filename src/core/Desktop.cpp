/*
 * Works out the program's folders from the environment, holds the one-copy lock, writes the ".kdf"
 * desktop entry and MIME package and refreshes their caches, keeps per-user settings in an INI
 * file, and tiles a background picture. Three file-level values are shared: the help file path,
 * the share folder override, and the lock descriptor. acquireInstanceLock and releaseInstanceLock
 * work as a pair through that descriptor. tileBackground saves the widget's first plain brush in a
 * dynamic property, and clearBackground restores it from there.
 */
#include "core/Desktop.h"

#include "core/globals.h"

#include <QBrush>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QLibraryInfo>
#include <QMainWindow>
#include <QMdiArea>
#include <QPainter>
#include <QPalette>
#include <QProcess>
#include <QSaveFile>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QWidget>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// A lone "/" is kept, so "/a//" becomes "/a" but "/" stays "/".
QString withoutTrailingSlash(QString path)
{
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

QString helpFile;
QString shareOverride;
// -1 while the lock is not held. Otherwise it is the descriptor that carries the flock, and it
// stays open because closing it drops the lock.
int lockFd = -1;

} // namespace

// ---- folders ------------------------------------------------------------------

QString xdgDataHome()
{
    const QString env = qEnvironmentVariable("XDG_DATA_HOME");
    // The XDG rules ignore a relative path here.
    if (!env.isEmpty() && QDir::isAbsolutePath(env))
        return withoutTrailingSlash(QDir::cleanPath(env));
    return QDir::homePath() + QStringLiteral("/.local/share");
}

QString dataHome()
{
    const QString env = qEnvironmentVariable("CORVANTIS_HOME");
    // A relative CORVANTIS_HOME is resolved against the current working directory, so "data/"
    // becomes "<cwd>/data".
    if (!env.isEmpty())
        return withoutTrailingSlash(QDir::cleanPath(QDir(env).absolutePath()));
    return xdgDataHome() + QStringLiteral("/corvantis");
}

QString findShareFolder(const QString& programDir, const QString& builtShare)
{
    // For a program in "/usr/bin" this is "/usr/share/corvantis".
    const QString installed = QDir::cleanPath(programDir + QStringLiteral("/../share/corvantis"));
    if (QFileInfo(installed).isDir())
        return installed;
    if (!builtShare.isEmpty() && QFileInfo(builtShare).isDir())
        return QDir::cleanPath(builtShare);
    // When neither place exists, the missing installed path is still returned, so callers always
    // get a path.
    return installed;
}

QString builtShareFolder()
{
#ifdef CORVANTIS_BUILT_SHARE
    return QStringLiteral(CORVANTIS_BUILT_SHARE);
#else
    return {};
#endif
}

void setShareFolderOverride(const QString& path)
{
    shareOverride = path;
}

QString shareFolder()
{
    // A non-empty override wins over the search.
    if (!shareOverride.isEmpty())
        return shareOverride;
    return findShareFolder(QCoreApplication::applicationDirPath(), builtShareFolder());
}

QString appHelpFile()
{
    return helpFile;
}

void setAppHelpFile(const QString& path)
{
    helpFile = path;
}

// ---- one copy at a time -----------------------------------------------------------

QString instanceLockPath()
{
    return dataHome() + QStringLiteral("/corvantis.lock");
}

bool acquireInstanceLock()
{
    // A second open of the file would make a separate open file description, and its flock would
    // conflict with the one this process already holds.
    if (lockFd >= 0)
        return true;
    // A failure here is not checked; the open below then fails and throws with the reason.
    QDir().mkpath(dataHome());
    const QByteArray path = QFile::encodeName(instanceLockPath());
    // O_CLOEXEC keeps the descriptor out of programs this process starts, such as the cache tools,
    // so none of them can keep the lock after the program exits.
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        throw std::runtime_error(QStringLiteral("The file %1 cannot be made (%2).")
                                     .arg(QDir::toNativeSeparators(instanceLockPath()),
                                          QString::fromLocal8Bit(std::strerror(errno)))
                                     .toStdString());
    // An flock dies with its process, so a crashed copy never leaves a stale lock.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // errno is saved before close, which may overwrite it.
        const int why = errno;
        ::close(fd);
        // EWOULDBLOCK means another process holds the lock; any other errno is a real failure.
        if (why == EWOULDBLOCK)
            return false;
        throw std::runtime_error(QStringLiteral("The file %1 cannot be locked (%2).")
                                     .arg(QDir::toNativeSeparators(instanceLockPath()),
                                          QString::fromLocal8Bit(std::strerror(why)))
                                     .toStdString());
    }
    lockFd = fd;
    return true;
}

void releaseInstanceLock()
{
    if (lockFd < 0)
        return;
    ::flock(lockFd, LOCK_UN);
    ::close(lockFd);
    lockFd = -1;
}

// ---- the ".kdf" association ---------------------------------------------------------

void regSetString(const QString& folder, const QString& fileName, const QString& text)
{
    // A folder that cannot be made means nothing is written.
    if (!QDir().mkpath(folder))
        return;
    const QString path = folder + QLatin1Char('/') + fileName;
    const QByteArray bytes = text.toUtf8();
    {
        QFile old(path);
        // Identical content leaves the file's modification time unchanged. registerFileType's
        // cache checks compare those times, so a cache is not rebuilt for nothing.
        if (old.open(QIODevice::ReadOnly) && old.readAll() == bytes)
            return;   // nothing to change: leave the file and its time alone
    }
    // QSaveFile writes to a temporary file and renames it only on commit, so a failed write leaves
    // the old file as it was.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return;
    if (out.write(bytes) != bytes.size()) {
        out.cancelWriting();
        return;
    }
    out.commit();
}

QString desktopEntryPath()
{
    return xdgDataHome() + QStringLiteral("/applications/corvantis.desktop");
}

QString mimePackagePath()
{
    return xdgDataHome() + QStringLiteral("/mime/packages/corvantis.xml");
}

namespace {

// The program path as the Exec key of a desktop entry wants it: quoted when it holds
// a reserved character, then escaped once more as a desktop-file string.
QString execArgument(const QString& path)
{
    // Example: "/opt/my app/x" holds a space and becomes "\"/opt/my app/x\"". For "/a$b", quoting
    // gives "/a\$b" inside quotes, and the backslash doubling below turns that into "/a\\$b".
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    bool quote = false;
    for (QChar c : path)
        if (reserved.contains(c))
            quote = true;
    QString arg;
    if (quote) {
        arg += QLatin1Char('"');
        for (QChar c : path) {
            if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
                arg += QLatin1Char('\\');
            arg += c;
        }
        arg += QLatin1Char('"');
    } else {
        arg = path;
    }
    // A single % would be read as a field code like the %f in the Exec template, so each one is
    // doubled.
    arg.replace(QLatin1Char('%'), QStringLiteral("%%"));
    // This second layer of backslash doubling is the desktop-file string escaping. It runs after
    // quoting, so the escapes added by quoting are doubled too.
    arg.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    return arg;
}

QString xmlEscaped(const QString& s)
{
    // toHtmlEscaped turns &, <, > and " into entities, which is enough for XML element text.
    return s.toHtmlEscaped();
}

// Long enough for the tools on a slow disk, short enough that start-up never waits
// on a tool that hangs.
constexpr int cacheToolWaitMs = 2000;

// File times move in clock ticks: a cache made right after its entry may carry the
// same time, and counts as up to date.
bool olderThan(const QString& cache, const QString& entry)
{
    const QFileInfo c(cache);
    // A missing cache counts as older. An equal time does not.
    return !c.exists() || c.lastModified() < QFileInfo(entry).lastModified();
}

// Runs a freedesktop cache tool on its folder, without a shell. A tool that is not
// installed, fails or takes too long leaves the cache as it was.
void rebuildCache(const QString& tool, const QString& folder)
{
    // The tool is looked up on PATH. When it is absent, the cache is left alone.
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty())
        return;
    QProcess p;
    p.setProgram(program);
    p.setArguments({folder});
    // With all three streams on the null device, the tool cannot wait on input or stall on a full
    // output pipe.
    p.setStandardInputFile(QProcess::nullDevice());
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    p.start();
    if (!p.waitForStarted(cacheToolWaitMs))
        return;
    // A tool still running after the wait is killed, then given a brief moment to be reaped.
    if (!p.waitForFinished(cacheToolWaitMs)) {
        p.kill();
        p.waitForFinished(500);
    }
}

} // namespace

void registerFileType()
{
    const QString mimeType = QStringLiteral("application/x-corvantis");
    const QString desktop = QStringLiteral(
                                "[Desktop Entry]\n"
                                "Type=Application\n"
                                "Name=Corvantis\n"
                                "Comment=Corvantis File\n"
                                "Exec=%1 %f\n"
                                "MimeType=%2;\n"
                                "Terminal=false\n"
                                "Categories=Office;\n")
                                .arg(execArgument(QCoreApplication::applicationFilePath()), mimeType);
    const QString mime = QStringLiteral(
                             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                             "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                             "  <mime-type type=\"%1\">\n"
                             "    <comment>%2</comment>\n"
                             "    <glob pattern=\"*.kdf\"/>\n"
                             "  </mime-type>\n"
                             "</mime-info>\n")
                             .arg(mimeType, xmlEscaped(QStringLiteral("Corvantis File")));
    const QFileInfo d(desktopEntryPath());
    const QFileInfo m(mimePackagePath());
    regSetString(m.path(), m.fileName(), mime);
    regSetString(d.path(), d.fileName(), desktop);

    // The package sits in <mime>/packages; the tool takes <mime>.
    const QString mimeFolder = QFileInfo(m.path()).path();
    // The existence check skips the rebuild when regSetString could not write the package.
    if (QFileInfo::exists(mimePackagePath()) && olderThan(mimeFolder + QStringLiteral("/mime.cache"), mimePackagePath()))
        rebuildCache(QStringLiteral("update-mime-database"), mimeFolder);
    if (QFileInfo::exists(desktopEntryPath())
        && olderThan(d.path() + QStringLiteral("/mimeinfo.cache"), desktopEntryPath()))
        rebuildCache(QStringLiteral("update-desktop-database"), d.path());
}

void checkGridVersion()
{
    gNewGrid = true;
}

QString getSystemDir()
{
    return withoutTrailingSlash(QLibraryInfo::path(QLibraryInfo::LibrariesPath));
}

// ---- per-user settings -------------------------------------------------------------

namespace {
QString userSettingsPath()
{
    return dataHome() + QStringLiteral("/user-settings.ini");
}
} // namespace

QString GetSetting(const QString& section, const QString& key, const QString& defaultValue)
{
    // A key missing from the group gives defaultValue.
    QSettings s(userSettingsPath(), QSettings::IniFormat);
    s.beginGroup(section);
    return s.value(key, defaultValue).toString();
}

void SaveSetting(const QString& section, const QString& key, const QString& value)
{
    // The data home is created first so the INI file can be made. sync writes it at once, and its
    // status is not checked.
    QDir().mkpath(dataHome());
    QSettings s(userSettingsPath(), QSettings::IniFormat);
    s.beginGroup(section);
    s.setValue(key, value);
    s.endGroup();
    s.sync();
}

// ---- the tiled background -------------------------------------------------------------

std::vector<QPoint> tilePositions(QSize pictureSize, QSize area)
{
    std::vector<QPoint> at;
    // A zero or negative picture size would make the loops below step by zero or less, so an empty
    // list is returned instead.
    if (pictureSize.width() <= 0 || pictureSize.height() <= 0)
        return at;
    // Example: a 100x50 picture over a 250x100 area gives x = 0, 100, 200 and y = 0, 50, 100,
    // which is nine positions. Both bounds are inclusive.
    for (int y = 0; y <= area.height(); y += pictureSize.height())
        for (int x = 0; x <= area.width(); x += pictureSize.width())
            at.emplace_back(x, y);
    return at;
}

QPixmap tiledPicture(const QString& path, QSize area)
{
    if (path.isEmpty() || area.isEmpty())
        return {};
    QImageReader reader(path);
    const QImage picture = reader.read();
    if (picture.isNull())
        return {};
    QPixmap canvas(area);
    // The canvas starts transparent, so any transparent parts of the picture stay transparent.
    canvas.fill(Qt::transparent);
    QPainter p(&canvas);
    for (const QPoint& at : tilePositions(picture.size(), area))
        p.drawImage(at, picture);
    // Painting is ended before the pixmap is returned, so the canvas holds the finished drawing.
    p.end();
    return canvas;
}

namespace {

// Names the dynamic property that holds the target's brush from before its first tiling.
// clearBackground reads it back.
const char* const plainBrushProperty = "corvantisPlainBackground";

QWidget* backgroundTarget(QWidget& window)
{
    // A main window with a central widget is tiled through that widget. Any other window, or a
    // main window without one, is tiled itself.
    if (auto* main = qobject_cast<QMainWindow*>(&window))
        if (QWidget* central = main->centralWidget())
            return central;
    return &window;
}

} // namespace

bool tileBackground(QWidget& window, const QString& path)
{
    if (path.isEmpty())
        return false;
    // When the window has no screen, the primary screen is used. When there is no screen at all,
    // the area is 1024x768.
    QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    const QSize area = screen ? screen->size() : QSize(1024, 768);
    const QPixmap picture = tiledPicture(path, area);
    if (picture.isNull())
        return false;

    QWidget* target = backgroundTarget(window);
    // QMdiArea paints its workspace from its own background brush, not from the palette, so it
    // needs setBackground.
    if (auto* mdi = qobject_cast<QMdiArea*>(target)) {
        // The brush is saved only on the first tiling, so tiling again keeps the original plain
        // brush rather than the previous picture.
        if (!mdi->property(plainBrushProperty).isValid())
            mdi->setProperty(plainBrushProperty, QVariant::fromValue(mdi->background()));
        mdi->setBackground(QBrush(picture));
        return true;
    }
    QPalette pal = target->palette();
    if (!target->property(plainBrushProperty).isValid())
        target->setProperty(plainBrushProperty, QVariant::fromValue(pal.brush(QPalette::Window)));
    pal.setBrush(QPalette::Window, QBrush(picture));
    target->setPalette(pal);
    // Without autoFillBackground, the palette's Window brush would not be painted behind the
    // widget.
    target->setAutoFillBackground(true);
    target->update();
    return true;
}

void clearBackground(QWidget& window)
{
    QWidget* target = backgroundTarget(window);
    const QVariant plain = target->property(plainBrushProperty);
    // A target that was never tiled has no saved brush and is left as it is.
    if (!plain.isValid())
        return;
    if (auto* mdi = qobject_cast<QMdiArea*>(target)) {
        mdi->setBackground(plain.value<QBrush>());
    } else {
        QPalette pal = target->palette();
        pal.setBrush(QPalette::Window, plain.value<QBrush>());
        target->setPalette(pal);
        target->update();
    }
    // Clearing the property lets the next tileBackground save the current plain brush again.
    target->setProperty(plainBrushProperty, QVariant());
}
