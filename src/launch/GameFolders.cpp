/*
 * Works out where the game reads its data and where it writes slots and records, and seeds a game
 * folder with what a first start needs. FindGameFolders takes the installed layout only when the
 * program folder lacks data/ or parts/ and the relative installed folder holds both; otherwise it
 * keeps the build layout. A folder chosen on the command line then replaces the records and slots
 * path in either layout. PrepareGameFolder creates cgs/ and writes empty slots and zero gallery
 * flags only where neither a file nor a link already stands.
 */
#include "GameFolders.h"

#include "platform/Files.h"
#include "persistence/SlotRecord.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

constexpr int kGalleryEntries = 46;

bool holdsData(const QDir& dir) {
    return QFileInfo(dir.filePath(QStringLiteral("data"))).isDir() &&
           QFileInfo(dir.filePath(QStringLiteral("parts"))).isDir();
}

bool writeIfMissing(const QString& path, const QByteArray& bytes, QString* problem) {
    // Whatever stands there is the player's: a slot that cannot be read is refused
    // when the game reads it, and a link to nothing as well.
    const QFileInfo there(path);
    if (there.exists() || there.isSymLink()) return true;
    if (WriteWholeFile(path, bytes)) return true;
    *problem = QStringLiteral("ファイル「%1」を書き込めませんでした。").arg(QDir::toNativeSeparators(path));
    return false;
}

} // namespace

GameFolders FindGameFolders(const FolderInputs& in) {
    GameFolders g;
    const QDir program(in.programDir);
    const QDir installedData(QDir::cleanPath(program.filePath(in.installedData)));
    // An empty installedData never counts as installed, since an empty relative path would resolve
    // to the program folder itself.
    if (!holdsData(program) && !in.installedData.isEmpty() && holdsData(installedData)) {
        g.installed = true;
        g.dataFound = true;
        g.ownFolder = true;
        g.appPath = installedData.path();
        g.recordsPath = g.slotsPath = QDir::cleanPath(in.userFolder);
    } else {
        // In the build layout ownFolder stays false, so no folder is prepared unless one is chosen
        // below.
        g.dataFound = holdsData(program);
        g.appPath = program.path();
        g.recordsPath = program.path();
        g.slotsPath = in.workDir;
    }
    if (!in.chosenFolder.isEmpty()) {
        g.ownFolder = true;
        // A relative choice is resolved against the working directory: "saves" with workDir
        // /home/p/game gives /home/p/game/saves.
        g.recordsPath = g.slotsPath = QDir::cleanPath(QDir(in.workDir).absoluteFilePath(in.chosenFolder));
    }
    return g;
}

QString UserGameFolder() {
    // The generic location, not the application one: the latter would grow
    // organisation and application names below it.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("oxtquandrel"));
}

bool PrepareGameFolder(const QString& folder, QString* problem) {
    const QDir dir(folder);
    // mkpath also creates the folder itself and succeeds when cgs/ already exists.
    if (!QDir().mkpath(dir.filePath(QStringLiteral("cgs")))) {
        *problem = QStringLiteral("フォルダ「%1」を作れませんでした。")
                       .arg(QDir::toNativeSeparators(dir.filePath(QStringLiteral("cgs"))));
        return false;
    }
    const QByteArray empty = SlotRecord::empty().toText();
    // Stops at the first file that cannot be written; files written before it stay in place.
    for (int n = 1; n <= 3; ++n)
        if (!writeIfMissing(SlotFileIn(folder, n), empty, problem)) return false;
    for (int n = 1; n <= kGalleryEntries; ++n)
        if (!writeIfMissing(dir.filePath(QStringLiteral("cgs/%1.asf").arg(n)), QByteArrayLiteral("0\r\n"), problem))
            return false;
    return true;
}
