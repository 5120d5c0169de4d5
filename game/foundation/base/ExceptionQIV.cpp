/*
 * Builds the exception's what() text from the type name, a colon and the detail, so Exceed with
 * detail "slots" reads "Exceed: slots".
 */
#include "game/foundation/base/ExceptionQIV.h"

namespace game {

std::string_view errorTypeName(ErrorType type) {
    switch (type) {
        case ErrorType::Undone: return "Undone";
        case ErrorType::Imposible: return "Imposible";
        case ErrorType::Exceed: return "Exceed";
        case ErrorType::Unknown: return "Unknown";
    }
    // Reached by a value cast from outside the enumerators.
    return "Unknown";
}

ExceptionQIV::ExceptionQIV(ErrorType error, std::string_view detail)
    : std::runtime_error(std::string(errorTypeName(error)) + ": " + std::string(detail)), Error(error) {}

}  // namespace game
