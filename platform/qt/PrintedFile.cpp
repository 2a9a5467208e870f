#include "platform/qt/PrintedFile.h"

#include <QPaintEngine>
#include <QPrinter>

namespace platform {

std::filesystem::path PrintedFile(const QPrinter& printer)
{
    if (printer.outputFormat() != QPrinter::PdfFormat || printer.outputFileName().isEmpty())
        return {};
    // While a preview draws, the printer paints through the preview's engine, which records
    // pictures; the PDF engine (and its file) is only used when the preview prints.
    if (const QPaintEngine* engine = printer.paintEngine(); engine != nullptr && engine->type() == QPaintEngine::Picture)
        return {};
    return std::filesystem::path(printer.outputFileName().toStdString());
}

} // namespace platform
