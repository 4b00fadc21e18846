#include "app/TuningOption.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <vector>

#include "midi/ScalaTuning.h"

namespace {

namespace fs = std::filesystem;

const char* const kScaleExtension = ".scl";
// Beside the program in the build tree, then where an install puts them, from its bin/.
const char* const kShippedFolders[] = {"tunings", "../share/tovarin/tunings"};

std::vector<fs::path> ShippedFolders()
{
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    std::vector<fs::path> folders;
    if (!error) {
        for (const char* folder : kShippedFolders) {
            folders.push_back(program.parent_path() / folder);
        }
    }
    return folders;
}

// The names of the shipped tunings, for the complaint about one that is not among them.
std::string ShippedNames()
{
    std::set<std::string> names;
    for (const fs::path& folder : ShippedFolders()) {
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(folder, error)) {
            if (entry.path().extension() == kScaleExtension) {
                names.insert(entry.path().stem().string());
            }
        }
    }
    std::string list;
    for (const std::string& name : names) {
        list += (list.empty() ? "" : ", ") + name;
    }
    return list;
}

// The file a --tuning value names: itself when it is a path or a file, else the shipped one.
std::string ScaleFile(const std::string& value)
{
    if (value.find('/') != std::string::npos || access(value.c_str(), F_OK) == 0) {
        return value;
    }
    const fs::path name = fs::path(value).extension() == kScaleExtension ? value : value + kScaleExtension;
    for (const fs::path& folder : ShippedFolders()) {
        const fs::path file = folder / name;
        if (access(file.c_str(), F_OK) == 0) {
            return file.string();
        }
    }
    return {};
}

}  // namespace

std::string LoadTuningOption(const std::string& scale, const std::string& keyboardMap, KeyTuning& tuning,
                             ScalaTuning& source)
{
    const std::string scaleFile = scale.empty() ? std::string() : ScaleFile(scale);
    if (!scale.empty() && scaleFile.empty()) {
        const std::string names = ShippedNames();
        return "no tuning file or shipped tuning named '" + scale + "'" +
               (names.empty() ? std::string() : " (shipped: " + names + ")");
    }
    return LoadTuning(scaleFile, keyboardMap, tuning, &source);
}
