#pragma once
#include <stdexcept>
#include <string>
#include <string_view>

namespace game {

enum class ErrorType { Undone = 0, Imposible = 1, Exceed = 2, Unknown = 3 };

std::string_view errorTypeName(ErrorType type);

// The base library's few hard failures.
class ExceptionQIV : public std::runtime_error {
public:
    explicit ExceptionQIV(ErrorType error, std::string_view detail = "ExceptionQIV");
    ErrorType Error;
};

}  // namespace game
