#pragma once

namespace game {

// Something a story script can wait on with "［等待可結束物件［" (the lock game, say): it is over once
// isEnd answers true.
class ICheckableEnd {
  public:
    virtual bool isEnd() const = 0;

  protected:
    ~ICheckableEnd() = default;
};

}  // namespace game
