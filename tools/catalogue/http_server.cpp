#include "http_server.h"

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

#include "connection_stream.h"

namespace catalogue {
namespace {

// A worker with nothing to do for this long leaves; a crowd of connections does not leave a
// crowd of threads behind.
constexpr auto WORKER_IDLE = std::chrono::seconds(10);

}  // namespace

HttpServer::HttpServer() {
  set_keep_alive_timeout(IDLE_SECONDS);
  set_keep_alive_max_count(MAX_REQUESTS);
  set_read_timeout(REQUEST_SECONDS, 0);
  set_write_timeout(WRITE_SECONDS, 0);
  new_task_queue = [] { return new GrowingTaskQueue(MAX_WORKERS); };
}

void HttpServer::WidenBacklog() {
  // Linux takes a second listen() on a listening socket as its new backlog.
  if (svr_sock_ != INVALID_SOCKET) ::listen(svr_sock_, SOMAXCONN);
}

bool HttpServer::process_and_close_socket(socket_t sock) {
  ConnectionStream stream(sock, std::chrono::seconds(WRITE_SECONDS));
  auto stopping = [this] { return svr_sock_ == INVALID_SOCKET; };
  for (int served = 0; served < MAX_REQUESTS; ++served) {
    if (!stream.AwaitRequest(std::chrono::seconds(IDLE_SECONDS), stopping)) break;
    stream.SetReadDeadline(ConnectionStream::Clock::now() + std::chrono::seconds(REQUEST_SECONDS));
    // The last request allowed is answered with "Connection: close".
    const bool last = served + 1 == MAX_REQUESTS || stopping();
    bool closed = false;
    if (!process_request(stream, last, closed, nullptr) || closed) break;
  }
  ::shutdown(sock, SHUT_RDWR);
  ::close(sock);
  return true;
}

GrowingTaskQueue::~GrowingTaskQueue() {
  shutdown();
}

void GrowingTaskQueue::enqueue(std::function<void()> task) {
  std::lock_guard lock(mutex_);
  tasks_.push_back(std::move(task));
  if (idle_ >= tasks_.size() || live_ >= maxWorkers_) {
    wake_.notify_one();
    return;
  }
  // Workers that left are joined here, on the listening thread, before a new one starts.
  for (std::thread::id id : left_) {
    auto it = std::find_if(workers_.begin(), workers_.end(),
                           [id](const std::thread& t) { return t.get_id() == id; });
    if (it == workers_.end()) continue;
    it->join();
    workers_.erase(it);
  }
  left_.clear();
  ++live_;
  workers_.emplace_back([this] { Work(); });
}

void GrowingTaskQueue::shutdown() {
  std::vector<std::thread> workers;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    workers.swap(workers_);
  }
  wake_.notify_all();
  for (auto& worker : workers)
    if (worker.joinable()) worker.join();
}

void GrowingTaskQueue::Work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    ++idle_;
    const bool woken = wake_.wait_for(lock, WORKER_IDLE, [this] { return stopping_ || !tasks_.empty(); });
    --idle_;
    if (!woken || (tasks_.empty() && stopping_)) break;
    auto task = std::move(tasks_.front());
    tasks_.pop_front();
    lock.unlock();
    task();
    lock.lock();
  }
  --live_;
  left_.push_back(std::this_thread::get_id());
}

}  // namespace catalogue
