#pragma once

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace catalogue {

// httplib's server with limits that slow clients cannot get round:
//   - a request must arrive whole within REQUEST_SECONDS of its first byte (httplib's own read
//     time-out is per read, so a byte every few seconds would hold a worker for ever);
//   - a kept-alive connection waits at most IDLE_SECONDS for its next request and serves at most
//     MAX_REQUESTS;
//   - every connection gets a worker of its own, up to MAX_WORKERS (GrowingTaskQueue), so a crowd
//     of slow connections cannot keep the others waiting for a free one.
class HttpServer : public httplib::Server {
 public:
  static constexpr int REQUEST_SECONDS = 5;
  static constexpr int IDLE_SECONDS = 5;
  static constexpr int MAX_REQUESTS = 100;
  static constexpr int WRITE_SECONDS = 5;
  static constexpr std::size_t MAX_WORKERS = 1024;

  HttpServer();

  // After binding: the listening socket's queue of connections not yet accepted grows from
  // httplib's 5 to the system's limit, so a crowd connecting at once is not made to retry.
  void WidenBacklog();

 private:
  // Called by httplib for every accepted connection, on a worker of the task queue.
  bool process_and_close_socket(socket_t sock) override;
};

// Runs each task on a worker thread: an idle one when there is one, else a new one, up to
// `maxWorkers` (beyond that tasks wait for the next free worker). Workers idle for a while leave.
class GrowingTaskQueue : public httplib::TaskQueue {
 public:
  explicit GrowingTaskQueue(std::size_t maxWorkers) : maxWorkers_(maxWorkers) {}
  ~GrowingTaskQueue() override;

  void enqueue(std::function<void()> task) override;
  // Runs what is queued, then joins every worker.
  void shutdown() override;

 private:
  void Work();

  const std::size_t maxWorkers_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> tasks_;
  std::vector<std::thread> workers_;
  std::vector<std::thread::id> left_;
  std::size_t idle_ = 0;
  std::size_t live_ = 0;
  bool stopping_ = false;
};

}  // namespace catalogue
