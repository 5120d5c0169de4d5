#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/ui/graphics.h"

namespace hm::ui {

enum class NavigationMode { None = 0, Automatic = 1, Explicit = 2 };
enum class MoveDirection { Left, Right, Up, Down };

// Something the pointer and the selection focus can act on. Its state colour tints the target graphic
// (the graphic on the same object when none is set).
class Selectable : public Behaviour {
  public:
    bool interactable = true;
    glm::vec4 normalColor{1.0f};
    glm::vec4 highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    Handle<Graphic> targetGraphic;
    NavigationMode navigation = NavigationMode::Automatic;
    Handle<Selectable> selectOnUp, selectOnDown, selectOnLeft, selectOnRight;

    // Pointer calls, for observers (the flags show the current state).
    std::vector<std::function<void(Selectable&)>> onPointerEnter, onPointerExit, onPointerDown, onPointerUp;
    bool hovered() const { return hovered_; }
    bool pressed() const { return pressed_; }
    bool selected() const;

    // Interactable and not locked by a canvas group.
    bool isInteractable() const;
    glm::vec4 stateColor() const;
    Graphic* graphic() const;

    // The pointer and focus system calls these.
    virtual void pointerEnter();
    virtual void pointerExit();
    virtual void pointerDown();
    virtual void pointerUp();
    virtual void click() {}
    virtual void submit() { click(); }
    // True when the move was used here (a slider steps) instead of moving the focus.
    virtual bool move(MoveDirection) { return false; }

    void onEnable() override;
    void onDisable() override;

    template <class T>
    static void reflectSelectable(TypeBuilder<T>& t);

  private:
    bool hovered_ = false;
    bool pressed_ = false;
};

// Calls its listeners and, when set, a registered method by name on a target object ("onClickMethod").
class Button : public Selectable {
    HM_TYPE(Button)

    std::vector<std::function<void()>> onClick;
    Handle<GameObject> onClickTarget;
    std::string onClickMethod;

    void click() override;

    static void reflect(TypeBuilder<Button>& t);
};

enum class SliderDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

// A value in [minValue, maxValue], shown by stretching a fill rectangle and moving a handle. Arrow keys
// along its direction step it by 1 with whole numbers, else by a tenth of the range.
class Slider : public Selectable {
    HM_TYPE(Slider)

    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    Handle<GameObject> fillRect;
    Handle<GameObject> handleRect;
    std::vector<std::function<void(float)>> onValueChanged;

    float value() const { return value_; }
    // Clamped (and rounded with whole numbers); listeners hear only real changes.
    void setValue(float v);
    void setValueWithoutNotify(float v);
    float normalizedValue() const;
    void setNormalizedValue(float t);
    float stepSize() const;
    bool move(MoveDirection direction) override;
    // Drags to the pointer's place along the slider's rectangle (canvas units).
    void dragTo(glm::vec2 canvasPoint);
    void start() override;
    static void reflect(TypeBuilder<Slider>& t);

  private:
    float initialValue_ = 0.0f;
    float value_ = 0.0f;
    void updateVisuals();
};

// The enabled selectables of a world, in the order they were enabled.
std::vector<Selectable*> selectablesOf(const World& world);

}  // namespace hm::ui
