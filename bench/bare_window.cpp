// The yardstick for balancier's start-up: the least a Qt Widgets window with text and a button
// costs, with the default style and fonts.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("Longueur du balancier")));
    layout->addWidget(new QPushButton(QStringLiteral("Calculer")));
    // Balancier's client area, so that both programs fill the same number of pixels.
    window.resize(345, 270);
    window.show();
    return QApplication::exec();
}
