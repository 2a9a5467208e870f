// Lumarel: consolidation settlement of a layered soil under successive load cases.
//   Lumarel [STUDY.qvd]
#include "lumarel/MainFrame.h"

#include "platform/qt/QtUserMessages.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lumarel"));
    platform::QtUserMessages messages;
    platform::ScopedUserMessages use(messages);
    lumarel::CMainFrame frame;
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1 && !frame.OpenStudy(arguments.at(1).toStdString())) return 1;
    frame.showMaximized();
    return QApplication::exec();
}
