// The plainest Qt Widgets program that does what the quiz does at start-up:
// the same picture and title in a borderless 513x643 window for 4000 ms, then
// a 1016x741 blue window with the green result rectangle, so that the poller
// can measure both programs with the same probes. What this costs is what the
// toolkit itself costs on the machine.

#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QWidget>

namespace {

void centre(QWidget &window)
{
    window.setGeometry(
        QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, window.size(), window.screen()->geometry()));
}

void colour(QWidget &widget, QPalette::ColorRole role, QColor colour)
{
    QPalette palette = widget.palette();
    palette.setColor(role, colour);
    widget.setPalette(palette);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);

    QWidget splash(nullptr, Qt::SplashScreen);
    splash.setFixedSize(513, 643);
    QLabel picture(&splash);
    picture.setPixmap(QPixmap(QStringLiteral(":/assets/splash.bmp")));
    picture.setGeometry(0, 0, 512, 643);
    QLabel title(QStringLiteral("Тест: Похож ли ты на Хрумзика"), &splash);
    QFont font;
    font.setFamilies({QStringLiteral("Mistral"), QStringLiteral("Z003")});
    font.setPixelSize(64);
    font.setBold(true);
    font.setItalic(true);
    title.setFont(font);
    colour(title, QPalette::WindowText, Qt::red);
    title.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    title.setWordWrap(true);
    title.setGeometry(0, 232, 513, 185);
    centre(splash);
    splash.show();

    QWidget quiz;
    quiz.setFixedSize(1016, 741);
    colour(quiz, QPalette::Window, Qt::blue);
    quiz.setAutoFillBackground(true);
    QLabel result(&quiz);
    colour(result, QPalette::Window, Qt::green);
    result.setAutoFillBackground(true);
    result.setGeometry(504, 232, 481, 361);

    QTimer::singleShot(4000, Qt::PreciseTimer, &splash, [&] {
        splash.hide();
        centre(quiz);
        quiz.show();
    });
    return application.exec();
}
