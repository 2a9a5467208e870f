#include "tarvane/shell/DialPreference.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <optional>

#include "platform/core/UserMessages.h"
#include "platform/qt/DialogServices.h"
#include "platform/qt/FileNames.h"
#include "platform/qt/QtImages.h"
#include "tarvane/document/UserConfig.h"
#include "tarvane/model/ChoiceLists.h"
#include "tarvane/model/LanguageFiles.h"
#include "tarvane/model/ProgramFolders.h"
#include "tarvane/model/TextTable.h"

namespace {

constexpr QSize kPreviewSize(180, 90);

QString Text(int id)
{
    return QString::fromStdString(GetText(id));
}

} // namespace

CDialPreference::CDialPreference(QWidget* parent) : QDialog(parent)
{
    setObjectName("CDialPreference");
    setWindowTitle(Text(2800));
    const std::array<int, 4> names = {TextId(2703), TextId(2704), TextId(2705), TextId(2706)};
    auto* languages = new QHBoxLayout;
    for (int group = 0; group < 2; ++group) {
        auto* box = new QGroupBox(Text(group == 0 ? 2701 : 2702), this);
        auto* column = new QVBoxLayout(box);
        for (int language = 0; language < 4; ++language) {
            auto* radio = new QRadioButton(Text(names[static_cast<std::size_t>(language)]), box);
            column->addWidget(radio);
            // German stays chosen when it was, but is not offered.
            radio->setVisible(language != kLanguageGerman);
            radio->setChecked(g_languages[group] == language);
            radios_[static_cast<std::size_t>(group)][static_cast<std::size_t>(language)] = radio;
        }
        languages->addWidget(box);
    }

    auto* logoBox = new QGroupBox(Text(2801), this);
    auto* logoLayout = new QVBoxLayout(logoBox);
    logoLayout->addWidget(new QLabel(Text(2802), logoBox));
    auto* pathRow = new QHBoxLayout;
    logoPath_ = g_logoPath;
    logoField_ = new QLineEdit(platform::QtFromPath(logoPath_), logoBox);
    logoField_->setEnabled(false);
    auto* browse = new QPushButton("...", logoBox);
    browse->setObjectName("browse");
    connect(browse, &QPushButton::clicked, this, &CDialPreference::ChooseLogo);
    pathRow->addWidget(logoField_);
    pathRow->addWidget(browse);
    logoLayout->addLayout(pathRow);
    preview_ = new QLabel(logoBox);
    preview_->setFixedSize(kPreviewSize);
    logoLayout->addWidget(preview_);
    ShowPreview();

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(Text(100), QDialogButtonBox::AcceptRole);
    buttons->addButton(Text(101), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDialPreference::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CDialPreference::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(languages);
    layout->addWidget(logoBox);
    layout->addWidget(buttons);
}

QRadioButton* CDialPreference::LanguageRadio(int group, int language) const
{
    return radios_[static_cast<std::size_t>(group)][static_cast<std::size_t>(language)];
}

QImage CDialPreference::LogoPreview(const std::string& path, QSize size)
{
    // White, with the image scaled to fit and centred; an unreadable file leaves it white. The
    // picture is read as the title block of the pages reads it, so the preview shows what they
    // print, and a folder, a FIFO or a device chosen as the logo never holds the box up.
    QImage preview(size, QImage::Format_RGB32);
    preview.fill(Qt::white);
    const std::optional<platform::Image> logo = platform::Image::load(path);
    if (!logo || logo->isNull())
        return preview;
    const QImage image = platform::toQImage(*logo);
    const QImage scaled = image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPainter painter(&preview);
    painter.drawImage((size.width() - scaled.width()) / 2, (size.height() - scaled.height()) / 2, scaled);
    return preview;
}

void CDialPreference::ShowPreview()
{
    preview_->setPixmap(QPixmap::fromImage(LogoPreview(logoPath_, kPreviewSize)));
}

void CDialPreference::ChooseLogo()
{
    // "Choisir le logo", "Image (*.bmp *.png *.jpeg *.jpg *.tiff *.WMF *.GIF)"
    const std::string chosen = platform::CurrentFileDialogs().GetOpenFileName(nullptr, GetText(52982), GetText(52978));
    if (chosen.empty())
        return;
    logoPath_ = chosen;
    logoField_->setText(platform::QtFromPath(chosen));
    ShowPreview();
}

void CDialPreference::accept()
{
    const int before[2] = {g_languages[0], g_languages[1]};
    for (int group = 0; group < 2; ++group)
        for (int language = 0; language < 4; ++language)
            if (LanguageRadio(group, language)->isChecked())
                g_languages[group] = language;
    // A language whose file cannot be read (said) is not taken: the table and the choice stay as they
    // were, so that what is stored and shown is the language of the texts.
    if (!LoadLanguageTable(g_TableTextesInterface, g_languages[0], g_programFolder))
        g_languages[0] = before[0];
    if (!LoadLanguageTable(g_TableTextesSortie, g_languages[1], g_programFolder))
        g_languages[1] = before[1];
    // The translated choice lists (the formations of the soundings, ...) are filled from the text
    // table at start-up: filled again, every list speaks the new language with the windows.
    FillChoiceLists();
    g_logoPath = logoPath_;
    if (!WriteLanguageSettings(g_userDataFolder))
        platform::ShowMessage(1000, platform::MessageIcon::Error);
    SaveUserConfig();
    // A logo the pages cannot draw is said now, once, not left off the pages without a word.
    CheckTitleBlockLogo();
    QDialog::accept();
}
