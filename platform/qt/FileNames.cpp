/*
 * Converts file names between system bytes and Qt text, a step that can lose bytes invalid in the
 * file-name encoding. The functions notice the loss by comparing texts or by a round trip. Where a
 * known path still matches, they return its own bytes instead of rebuilding them from text.
 */
#include "platform/qt/FileNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace platform {

std::filesystem::path PathFromQt(const QString& name)
{
    const QByteArray bytes = QFile::encodeName(name);
    return std::filesystem::path(std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

QString QtFromPath(const std::filesystem::path& path)
{
    return QFile::decodeName(QByteArray::fromStdString(path.native()));
}

std::filesystem::path PathFromQt(const QString& name, const std::filesystem::path& known)
{
    if (!known.empty() && name == QtFromPath(known))
        return known;
    return PathFromQt(name);
}

bool QtCanShowFolder(const std::filesystem::path& folder)
{
    return PathFromQt(QtFromPath(folder)) == folder;
}

std::filesystem::path ChosenPathFromQt(const QString& chosen, const std::filesystem::path& proposed,
                                       const QString& shownFolder)
{
    if (!proposed.empty() && chosen == QtFromPath(proposed))
        return proposed;
    const std::filesystem::path folder = proposed.parent_path();
    if (!proposed.empty() && !folder.empty() && !QtCanShowFolder(folder)) {
        const QFileInfo info(chosen);
        const QString chosenFolder = QDir::cleanPath(info.dir().path());
        // A bare name has "." as its directory, which would not match an absolute shown folder, so
        // it is tested apart.
        const bool noFolder = !chosen.contains(QLatin1Char('/'));
        if (noFolder || (!shownFolder.isEmpty() && chosenFolder == QDir::cleanPath(shownFolder))) {
            const QString name = info.fileName();
            // With shownFolder "/home/u", a choice of "/home/u/b.pdf" keeps only "b.pdf" and puts
            // it under the proposal's folder.
            return folder / (name == QtFromPath(proposed.filename()) ? proposed.filename() : PathFromQt(name));
        }
    }
    return PathFromQt(chosen);
}

std::vector<std::filesystem::path> ArgumentPaths(int argc, char** argv)
{
    std::vector<std::filesystem::path> paths;
    for (int i = 1; i < argc; ++i)
        paths.emplace_back(argv[i]);
    return paths;
}

} // namespace platform
