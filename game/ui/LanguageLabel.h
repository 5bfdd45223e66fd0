#pragma once
// LanguageLabel: shows the current language in its own name ("Deutsch") in the Text on its object,
// and follows every change of language while it lives (the settings popup's language button).

#include "engine/core/Component.h"

namespace game {

class LanguageLabel : public engine::Component {
public:
    // Shows the current language and starts following changes.
    void start() override;
    // Stops following.
    void onDestroy() override;

    static void reflect(engine::Reflect<LanguageLabel>& r);

private:
    void show();
    int subscription_ = 0;
};

}  // namespace game
