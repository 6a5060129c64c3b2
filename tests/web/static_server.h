#pragma once
// A web server for one test: the files of a directory over HTTP on 127.0.0.1, on the first
// free port from 18600 to 18699, in a thread of its own until the server is destroyed. Enough
// of HTTP/1.1 for a browser's GETs, each answered and closed.

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>

namespace mkv::testing {

class StaticServer {
  public:
    explicit StaticServer(std::filesystem::path root);
    ~StaticServer();
    StaticServer(const StaticServer&) = delete;
    StaticServer& operator=(const StaticServer&) = delete;

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

  private:
    void Serve();
    void Answer(int connection) const;

    std::filesystem::path root_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

}  // namespace mkv::testing
