#include "platform/qt/FileNames.h"

#include <QFile>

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

std::vector<std::filesystem::path> ArgumentPaths(int argc, char** argv)
{
    std::vector<std::filesystem::path> paths;
    for (int i = 1; i < argc; ++i)
        paths.emplace_back(argv[i]);
    return paths;
}

} // namespace platform
