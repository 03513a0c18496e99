#include "app/window/language_choice.h"

#include <utility>

#include "app/text/translation.h"

namespace kurvo {

namespace {

constexpr QPoint kLanguageLabelPosition(16, 642);
constexpr QRect kLanguageBoxPlace(80, 640, 120, 20);

// Each language under its own name, in the order of the choice.
const std::pair<Language, const char*> kLanguageNames[] = {
    {Language::Russian, "Русский"},
    {Language::English, "English"},
};

}  // namespace

LanguageChoice::LanguageChoice(QWidget* window) : QObject(window)
{
    label_ = new QLabel(window);
    label_->setObjectName("LanguageLabel");
    label_->move(kLanguageLabelPosition);
    Box = new QComboBox(window);
    Box->setObjectName("LanguageBox");
    Box->setGeometry(kLanguageBoxPlace);
    Box->setFocusPolicy(Qt::ClickFocus);  // Tab keeps to the boxes and buttons of the problem
    for (auto [language, name] : kLanguageNames) {
        Box->addItem(QString::fromUtf8(name), static_cast<int>(language));
        if (language == CurrentLanguage())
            Box->setCurrentIndex(Box->count() - 1);
    }
    connect(Box, &QComboBox::currentIndexChanged, this, [this] {
        const auto language = static_cast<Language>(Box->currentData().toInt());
        SetLanguage(language);
        SaveLanguage(language);
    });
}

void LanguageChoice::ShowCaptions()
{
    label_->setText(tr("Язык:"));
    label_->adjustSize();
}

}  // namespace kurvo
