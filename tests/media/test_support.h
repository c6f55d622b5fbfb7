// Helpers shared by the media tests: scratch directories, captured warnings, gzip and base64.
#pragma once
#include <string>
#include <vector>

namespace mediatest {

// A fresh empty directory under /tmp, removed with its files when the object goes away.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// Collects eng::warn lines while alive, and keeps them off stderr.
class WarnCapture {
public:
    WarnCapture();
    ~WarnCapture();
    const std::vector<std::string>& lines() const { return lines_; }
    bool any(const std::string& fragment) const;

private:
    std::vector<std::string> lines_;
    int id_;
};

std::string gzip(const std::string& data);
std::string base64(const std::string& data);
std::string readAll(const std::string& path);
void writeAll(const std::string& path, const std::string& data);

}  // namespace mediatest
