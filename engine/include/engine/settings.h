// The game's stored settings: a few bool and float keys kept in one file of the writable directory.
#pragma once
#include <map>
#include <optional>
#include <string>

namespace eng {

// One stored value; a key holds either a bool or a float.
struct SettingValue {
    bool isFloat = false;
    bool b = false;
    float f = 0.f;
};
using SettingsMap = std::map<std::string, SettingValue>;

// Parses the stored-settings text; nullopt when it is not a complete, well-formed settings file.
std::optional<SettingsMap> parseSettings(const std::string& text);
// The text parseSettings reads back to the same map (any key bytes round-trip).
std::string formatSettings(const SettingsMap& values);

class Settings {
public:
    static Settings& getInstance();

    bool getBool(const std::string& key, bool defaultValue = false);
    void setBool(const std::string& key, bool value);
    float getFloat(const std::string& key, float defaultValue = 0.f);
    void setFloat(const std::string& key, float value);
    // Writes the values so that a crash at any moment leaves the old or the new file whole.
    bool flush();

    // The file read and written: the writable directory's "settings.txt" unless set.
    std::string filePath() const;
    void setFilePath(const std::string& path);
    // Forgets every value and the chosen file; the next access loads from disk again.
    void reset();

private:
    Settings() = default;
    void ensureLoaded();

    SettingsMap values_;
    std::string path_;
    bool loaded_ = false;
};

}  // namespace eng
