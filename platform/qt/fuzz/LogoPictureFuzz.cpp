// Any bytes as the user's logo, read as Tarvane's title block and Corvex's sheets read it: through the
// picture decoder the Qt programs install (every format Qt reads, whatever the file's name), then
// drawn fitted into the title block's box. Whatever the file holds, it gives a picture or none,
// without a fault or a hang; a picture has its size and all its pixels.
#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QLoggingCategory>
#include <QPainter>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "platform/gfx/Image.h"
#include "platform/qt/QtImages.h"
#include "platform/qt/QtPainterDC.h"

namespace {

// The application object the painter's fonts need, made once, off screen when no platform is named.
void EnsureApplication()
{
    if (QCoreApplication::instance() != nullptr)
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "logo-picture-fuzz";
    static char* argv[] = {name, nullptr};
    static QGuiApplication application(argc, argv);
    // The decoders' complaints about damaged files would fill the test's output.
    QLoggingCategory::setFilterRules("qt.gui.imageio*=false\nqt.svg*=false");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    EnsureApplication();
    platform::installQtImageDecoder();
    const std::optional<platform::Image> logo =
        platform::Image::decode(std::string(reinterpret_cast<const char*>(data), size));
    platform::Image::setDecoder(nullptr); // the replay test's other targets read bitmaps by themselves
    if (!logo || logo->isNull())
        return 0;
    fuzz::Check(logo->width() > 0 && logo->height() > 0 &&
                    logo->pixels().size() == static_cast<std::size_t>(logo->width()) * static_cast<std::size_t>(logo->height()),
                "a picture has its size and all its pixels");
    (void)logo->pixel(logo->width() - 1, logo->height() - 1);

    // The title block's box (166 x 41 units) on a page at 300 dpi.
    QImage page(400, 120, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    platform::DeviceInfo device;
    device.widthPixels = page.width();
    device.heightPixels = page.height();
    device.dpiX = device.dpiY = 300.0;
    {
        platform::QtPainterDC dc(painter, device);
        const platform::Rect box{12, 10, 12 + 166, 10 + 41};
        const platform::Rect drawn = dc.drawImageFitted(*logo, box);
        fuzz::Check(drawn.left >= box.left && drawn.top >= box.top && drawn.right <= box.right && drawn.bottom <= box.bottom,
                    "the logo is drawn within its box");
    }
    painter.end();
    return 0;
}
