#include <QApplication>

#include "app/application.h"
#include "app/form1.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    kurvo::SetUpApplication();
    kurvo::TForm1 Form1;
    Form1.show();
    return app.exec();
}
