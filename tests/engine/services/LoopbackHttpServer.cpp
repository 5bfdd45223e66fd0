#include "LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace engine::test {
namespace {

sockaddr_in loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(std::uint16_t(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// Reads back the port the system chose, which is known only once a socket has been bound to port
// 0.
int boundPort(int socket) {
    sockaddr_in address{};
    socklen_t length = sizeof address;
    ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
    return ntohs(address.sin_port);
}

// Waits until fd is readable or the wake pipe fires; false on the latter or after two seconds.
bool waitReadable(int fd, int wake) {
    pollfd fds[2] = {{fd, POLLIN, 0}, {wake, POLLIN, 0}};
    // A hang-up counts as readable, so that the following read() reports the end. The wake byte is
    // not consumed here, so serve() sees it as well and stops.
    return ::poll(fds, 2, 2000) > 0 && (fds[0].revents & (POLLIN | POLLHUP)) && !(fds[1].revents & POLLIN);
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = loopback(0);
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 16) != 0 || ::pipe2(wakePipe_, O_CLOEXEC) != 0)
        throw std::runtime_error("loopback server: cannot listen");
    port_ = boundPort(listener_);
    // Started last, because serve() uses the listener and the pipe at once.
    thread_ = std::thread([this] { serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    char stop = 1;
    (void)!::write(wakePipe_[1], &stop, 1);
    // Closing anything before the join would take descriptors away from a thread still polling
    // them. Afterwards held_ can be read without the lock.
    thread_.join();
    for (int fd : held_)
        ::close(fd);
    ::close(listener_);
    ::close(wakePipe_[0]);
    ::close(wakePipe_[1]);
}

void LoopbackHttpServer::route(const std::string& path, Route answer) {
    std::lock_guard lock(mutex_);
    routes_[path] = std::move(answer);
}

std::string LoopbackHttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<std::string> LoopbackHttpServer::requests() const {
    std::lock_guard lock(mutex_);
    // Returns a copy made under the lock, so the caller can inspect it while the server records
    // more.
    return requests_;
}

int LoopbackHttpServer::closedPort() {
    int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = loopback(0);
    ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
    int port = boundPort(s);
    ::close(s);  // bound but never listening: connecting is refused
    return port;
}

void LoopbackHttpServer::serve() {
    while (true) {
        pollfd fds[2] = {{listener_, POLLIN, 0}, {wakePipe_[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            // A signal only interrupts the wait, so the loop polls again.
            if (errno == EINTR) continue;
            return;
        }
        if (fds[1].revents & POLLIN) return;  // stopping
        if (fds[0].revents & POLLIN) {
            int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (connection >= 0) answer(connection);
        }
    }
}

void LoopbackHttpServer::answer(int connection) {
    std::string request;
    char buffer[4096];
    // Reads until the blank line that ends the headers, searching the whole text since that mark
    // may be split between two reads. A request body is not waited for.
    while (request.find("\r\n\r\n") == std::string::npos && waitReadable(connection, wakePipe_[0])) {
        ssize_t n = ::read(connection, buffer, sizeof buffer);
        if (n <= 0) break;
        request.append(buffer, size_t(n));
    }
    // For "GET /a?x=1 HTTP/1.1" pathStart is 4, the target is "/a?x=1" and the path "/a". With no
    // space at all, npos + 1 wraps to 0 and the whole text becomes the target.
    std::size_t pathStart = request.find(' ') + 1;
    std::string target = request.substr(pathStart, request.find(' ', pathStart) - pathStart);
    std::string path = target.substr(0, target.find('?'));
    Route route{404, "Not Found", {}, "no such page"};
    {
        std::lock_guard lock(mutex_);
        requests_.push_back(request);
        // Copied, so the lock is not held while the reply is sent.
        if (auto it = routes_.find(path); it != routes_.end()) route = it->second;
        if (route.hang) {
            // Left open without an answer until the destructor closes it, so the client sees
            // silence instead of a closed connection.
            held_.push_back(connection);
            return;
        }
    }
    std::string reply = "HTTP/1.1 " + std::to_string(route.status) + " " + route.reason + "\r\n";
    for (const auto& [name, value] : route.headers)
        reply += name + ": " + value + "\r\n";
    reply +=
        "Content-Length: " + std::to_string(route.body.size()) + "\r\nConnection: close\r\n\r\n" + route.body;
    // send() may take only part of the reply, so it continues from what was sent. MSG_NOSIGNAL
    // turns a client that has gone away into an error instead of a signal that would end the
    // process.
    for (std::size_t sent = 0; sent < reply.size();) {
        ssize_t n = ::send(connection, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += size_t(n);
    }
    ::close(connection);
}

}  // namespace engine::test
