/*
 * Serves the files under one directory from a thread that the constructor starts and the
 * destructor stops. The socket listens before the thread begins, so a client may connect as soon
 * as the constructor returns. Serve takes one connection at a time, and Answer reads its request
 * and sends the file or a 404. The threads share stopping_, which is atomic for that reason.
 */
#include "web/static_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

namespace mkv::testing {

namespace {

constexpr int kFirstPort = 18600;
constexpr int kLastPort = 18699;

// Browsers compile WebAssembly while it streams in only when it has this exact type.
const std::map<std::string, std::string> kTypes = {
    {".html", "text/html; charset=utf-8"},
    {".js", "text/javascript"},
    {".wasm", "application/wasm"},
    {".json", "application/json"},
};

void Send(int connection, std::string_view bytes) {
    while (!bytes.empty()) {
        // Without MSG_NOSIGNAL, a browser that drops the connection would end the test process
        // with SIGPIPE; here the rest is just not sent.
        const ssize_t put = send(connection, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return;
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
}

std::string Unescaped(std::string_view path) {
    std::string out;
    for (std::size_t at = 0; at < path.size(); ++at) {
        // "a%20b" becomes "a b". A percent sign with fewer than two characters after it stays as
        // it is.
        if (path[at] == '%' && at + 2 < path.size()) {
            out += static_cast<char>(std::stoi(std::string(path.substr(at + 1, 2)), nullptr, 16));
            at += 2;
        } else {
            out += path[at];
        }
    }
    return out;
}

}  // namespace

StaticServer::StaticServer(std::filesystem::path root) : root_(std::move(root)) {
    // port_ stays 0 until a port is bound and listening, which both ends the loop and tells
    // success from failure below.
    for (int port = kFirstPort; port <= kLastPort && port_ == 0; ++port) {
        listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
            listen(listener_, 16) == 0) {
            port_ = port;
        } else {
            close(listener_);
            listener_ = -1;
        }
    }
    if (port_ == 0)
        throw std::runtime_error("no free port from 18600 to 18699");
    thread_ = std::thread([this] { Serve(); });
}

StaticServer::~StaticServer() {
    // Serve sees the flag after its current poll, of at most 100 ms, or its current answer. The
    // join comes before the close so that the thread never uses a closed listener.
    stopping_ = true;
    thread_.join();
    close(listener_);
}

void StaticServer::Serve() {
    while (!stopping_) {
        pollfd ready{listener_, POLLIN, 0};
        if (poll(&ready, 1, 100) <= 0)
            continue;
        const int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0)
            continue;
        Answer(connection);
        close(connection);
    }
}

void StaticServer::Answer(int connection) const {
    std::string request;
    char block[4096];
    while (request.find("\r\n\r\n") == std::string::npos) {
        pollfd ready{connection, POLLIN, 0};
        // Connections are answered in turn, so one that stays silent for five seconds is given up
        // to let the next in.
        if (poll(&ready, 1, 5000) <= 0)
            return;
        const ssize_t got = recv(connection, block, sizeof block, 0);
        if (got <= 0)
            return;
        request.append(block, static_cast<std::size_t>(got));
    }
    std::istringstream line(request.substr(0, request.find("\r\n")));
    std::string method;
    std::string target;
    line >> method >> target;
    // The query is cut off before unescaping, so an escaped question mark stays part of the file's
    // name.
    std::string path = Unescaped(target.substr(0, target.find_first_of("?#")));
    if (path.ends_with("/"))
        path += "index.html";
    // Joining a path that starts with a slash would replace root_, so the slash is taken off
    // first.
    const std::filesystem::path file = root_ / std::filesystem::path(path).relative_path();
    std::ifstream in(file, std::ios::binary);
    if (path.find("..") != std::string::npos || !std::filesystem::is_regular_file(file) || !in) {
        Send(connection,
             "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        return;
    }
    std::ostringstream body;
    body << in.rdbuf();
    const auto type = kTypes.find(file.extension().string());
    std::string head = "HTTP/1.1 200 OK\r\nContent-Type: ";
    head += type != kTypes.end() ? type->second : "application/octet-stream";
    head += "\r\nContent-Length: " + std::to_string(body.str().size());
    head += "\r\nCache-Control: no-store\r\nConnection: close\r\n\r\n";
    Send(connection, head);
    // HEAD gets the same headers, length included, without the body; other methods are answered
    // like GET.
    if (method != "HEAD")
        Send(connection, body.str());
}

}  // namespace mkv::testing
