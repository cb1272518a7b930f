#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// A template, scene or data asset that cannot be used as written. The message names the file,
// the object path and the component or field at fault, e.g.
//   assets/Prefabs/Barrel.json: object 'Barrel/Mesh': component 'MeshRenderer': field 'mesh': unknown mesh 'cube2'
class ContentError : public std::runtime_error {
public:
    explicit ContentError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace engine
