// The game's stored settings: a few bool and float keys kept in one file of the writable directory.
#pragma once
#include <functional>
#include <map>
#include <optional>
#include <set>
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
    // Stores the keys set since the last flush into the file, keeping whatever other games on the
    // same folder stored meanwhile: under a lock on the folder the file is read again, those keys
    // are laid over it and the result is written so that a crash at any moment leaves the old or
    // the new file whole. Afterwards the values read are the merged ones.
    bool flush();
    // Told, after each flush that stored, the keys that flush wrote for this game and their values
    // (a page's host lays them over what its other tabs stored).
    using FlushListener = std::function<void(const SettingsMap& written)>;
    void setFlushListener(FlushListener listener) { flushListener_ = std::move(listener); }

    // The file read and written: the writable directory's "settings.txt" unless set.
    std::string filePath() const;
    void setFilePath(const std::string& path);
    // Forgets every value and the chosen file; the next access loads from disk again.
    void reset();

private:
    Settings() = default;
    void ensureLoaded();
    SettingsMap storedOrOwn(const std::string& path);

    SettingsMap values_;
    // Set since the last flush that stored, even to the value already held: the flush writes these
    // and only these over the file.
    std::set<std::string> unflushed_;
    FlushListener flushListener_;
    std::string path_;
    bool loaded_ = false;
};

}  // namespace eng
