#pragma once
#include <glm/vec4.hpp>
#include <string>

namespace game {

// One unit of dialogue display: a character, an image, a pause or an action. Also serves as the
// interpreter's current style, which markup changes and later boxes copy.
struct EffectBox {
    glm::vec4 aColor{1.0f};
    std::string aFont;   // resource path; empty keeps the widget's font
    int aFontStyle = 0;  // 0 normal, 1 bold, 2 italic, 3 bold and italic
    std::string aImage;  // resource path; set: the box shows this image instead of text
    std::string FlowScript;
    bool Jump = false;
    float SetSpeedScale = 1.0f;
    int Size = 25;
    float Wait = 0.0f;
    std::string Word;
    bool breakToNext = false;

    bool isNewLine() const { return Word == "\n"; }
};

}  // namespace game
