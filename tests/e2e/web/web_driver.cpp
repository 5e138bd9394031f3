/*
 * Drives a headless Chromium by sending JSON over HTTP to a chromedriver process. Start spawns
 * chromedriver, waits for it to answer, opens a session and sets the page's metrics. The page
 * operations then build a command for that session and pass it through Call, which unwraps the
 * answer's "value" member. The destructor takes things down in reverse: first the session, then
 * the process.
 */
#include "web_driver.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string_view>
#include <thread>

#include "support/loopback_port.h"

extern char** environ;

namespace web_e2e {
namespace {

using namespace std::chrono_literals;

}  // namespace

namespace {

// libcurl may deliver one answer in several pieces, so each is appended; returning less than was
// received would abort the transfer.
size_t Collect(char* data, size_t size, size_t count, void* out) {
  static_cast<std::string*>(out)->append(data, size * count);
  return size * count;
}

// One request to chromedriver; null when it did not answer.
nlohmann::json Request(int port, const std::string& method, const std::string& path,
                       const nlohmann::json& body, long timeoutSeconds) {
  CURL* curl = curl_easy_init();
  if (!curl) return nullptr;
  std::string url = "http://127.0.0.1:" + std::to_string(port) + path;
  std::string answer, sent = body.is_null() ? std::string() : body.dump();
  curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method.c_str());
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, timeoutSeconds);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  // CURLOPT_CUSTOMREQUEST changes only the verb; this attaches the body. libcurl keeps the pointer
  // without copying, so `sent` has to live until the transfer is over.
  if (method == "POST") curl_easy_setopt(curl, CURLOPT_POSTFIELDS, sent.c_str());
  const CURLcode code = curl_easy_perform(curl);
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  if (code != CURLE_OK) return nullptr;
  // An HTTP error status still arrives here, so WebDriver's error objects reach the caller. With
  // exceptions off, malformed JSON gives a discarded value, for which is_object() is false.
  return nlohmann::json::parse(answer, nullptr, false);
}

}  // namespace

std::unique_ptr<WebDriver> WebDriver::Start(int width, int height, double pixelRatio, bool touch,
                                            std::string& error) {
  if (access(CHROMIUM, X_OK) != 0 || access(CHROMEDRIVER, X_OK) != 0) {
    error = "Debian's chromium and chromium-driver are not installed (scripts/install-deps installs them)";
    return nullptr;
  }
  // From here on an early return destroys `owned`, whose destructor ends whatever was started by
  // then.
  auto owned = std::make_unique<WebDriver>();
  WebDriver& driver = *owned;
  driver.port_ = test_support::FreeLoopbackPort();
  std::vector<std::string> args = {CHROMEDRIVER, "--port=" + std::to_string(driver.port_), "--silent"};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  // The environment as it is, with TMPDIR pointing at the scratch folder.
  std::vector<std::string> env = {"TMPDIR=" + driver.scratch_.path()};
  // An inherited TMPDIR is left out (the prefix is 7 characters long), since with two entries it
  // would be up to the child which one counts.
  for (char** e = environ; *e; ++e)
    if (std::string_view(*e).substr(0, 7) != "TMPDIR=") env.emplace_back(*e);
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  if (driver.scratch_.path().empty() ||
      posix_spawn(&driver.driver_, CHROMEDRIVER, nullptr, nullptr, argv.data(), envp.data()) != 0) {
    error = "chromedriver did not start";
    return nullptr;
  }
  nlohmann::json status;
  // chromedriver needs a moment before it listens. A refused connection fails at once, so 500
  // tries with 20 ms pauses give it about ten seconds.
  for (int i = 0; i < 500 && !status.is_object(); ++i) {
    status = Request(driver.port_, "GET", "/status", nullptr, 2);
    if (!status.is_object()) std::this_thread::sleep_for(20ms);
  }
  if (!status.is_object()) {
    error = "chromedriver does not answer on its port";
    return nullptr;
  }
  // The window is 200 pixels taller than the page to leave room for the browser's own frame: 1160
  // for a page of 960. The exact page size is set after the session exists. The logging preference
  // is what lets ConsoleLines read messages of every level.
  const nlohmann::json capabilities = {
      {"capabilities",
       {{"alwaysMatch",
         {{"goog:chromeOptions",
           {{"binary", CHROMIUM},
            {"args",
             {"--headless=new", "--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
              "--window-size=" + std::to_string(width) + "," + std::to_string(height + 200),
              "--disable-gpu-vsync", "--mute-audio"}}}},
          {"goog:loggingPrefs", {{"browser", "ALL"}}}}}}}};
  nlohmann::json session = driver.Call("POST", "/session", capabilities);
  // A refused session has an error object as its value, without this member; its first 400
  // characters go into the reason.
  if (!session.contains("sessionId")) {
    error = "chromium did not start: " + session.dump().substr(0, 400);
    return nullptr;
  }
  driver.session_ = session["sessionId"];
  // The page's exact size and pixel ratio, as a phone or a desktop window would give them.
  driver.Call(
      "POST", "/session/" + driver.session_ + "/goog/cdp/execute",
      {{"cmd", "Emulation.setDeviceMetricsOverride"},
       {"params",
        {{"width", width}, {"height", height}, {"deviceScaleFactor", pixelRatio}, {"mobile", touch}}}});
  if (touch)
    driver.Call("POST", "/session/" + driver.session_ + "/goog/cdp/execute",
                {{"cmd", "Emulation.setTouchEmulationEnabled"},
                 {"params", {{"enabled", true}, {"maxTouchPoints", 5}}}});
  return owned;
}

// Deleting the session lets chromedriver quit Chromium before it is stopped itself. The scratch
// folder is a member and so is destroyed only after this body, when chromedriver has exited. A
// Start that failed early leaves session_ empty and skips the first step.
WebDriver::~WebDriver() {
  if (!session_.empty()) Call("DELETE", "/session/" + session_);
  if (driver_ > 0) {
    kill(driver_, SIGTERM);
    int status = 0;
    waitpid(driver_, &status, 0);
  }
}

// Null when there was no answer within 120 seconds, when it was not a JSON object, or when it had
// no "value". A command that WebDriver rejects gives an object with an "error" member instead.
nlohmann::json WebDriver::Call(const std::string& method, const std::string& path,
                               const nlohmann::json& body) {
  nlohmann::json answer = Request(port_, method, path, body, 120);
  if (!answer.is_object() || !answer.contains("value")) return nullptr;
  return answer["value"];
}

// WebDriver answers a finished navigation with a null value and a failed one with an error object.
// The other commands that test is_null() rest on the same convention.
bool WebDriver::Navigate(const std::string& url) {
  return Call("POST", "/session/" + session_ + "/url", {{"url", url}}).is_null();
}

std::string WebDriver::Title() {
  nlohmann::json title = Call("GET", "/session/" + session_ + "/title");
  return title.is_string() ? title.get<std::string>() : std::string();
}

// Asks for the title every 50 ms. A verdict already standing there is returned at once, so a
// caller running a second script in the same page must first overwrite the title. With `seconds`
// at 0 the page is not asked at all.
std::string WebDriver::WaitForResult(double seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < deadline) {
    std::string title = Title();
    if (title.starts_with("hueville:")) return title;
    std::this_thread::sleep_for(50ms);
  }
  return {};
}

// The protocol wants a list of arguments, so anything else, such as the null that an empty brace
// pair makes, becomes an empty list. A script that throws comes back as an error object, not as an
// exception here.
nlohmann::json WebDriver::Execute(const std::string& script, const nlohmann::json& args, bool async) {
  return Call("POST", "/session/" + session_ + (async ? "/execute/async" : "/execute/sync"),
              {{"script", script}, {"args", args.is_array() ? args : nlohmann::json::array()}});
}

// The override command requires a user agent along with the languages, so the page's present one
// is read and handed back unchanged.
bool WebDriver::SetLanguages(const std::string& languages) {
  nlohmann::json agent = Execute("return navigator.userAgent;");
  if (!agent.is_string()) return false;
  return Call("POST", "/session/" + session_ + "/goog/cdp/execute",
              {{"cmd", "Emulation.setUserAgentOverride"},
               {"params", {{"userAgent", agent}, {"acceptLanguage", languages}}}})
      .is_object();
}

// The protocol requires a JSON object as the body of each POST, even without parameters; the
// default null would send an empty body.
bool WebDriver::Back() {
  return Call("POST", "/session/" + session_ + "/back", nlohmann::json::object()).is_null();
}

bool WebDriver::ChooseFile(const std::string& file) {
  nlohmann::json element = Call("POST", "/session/" + session_ + "/element",
                                {{"using", "css selector"}, {"value", "input[type=file]"}});
  // The member name under which the WebDriver standard returns an element's id. When the page has
  // no file input, the answer is an error object without it.
  constexpr const char* KEY = "element-6066-11e4-a52e-4f735466cecf";
  if (!element.is_object() || !element.contains(KEY)) return false;
  const std::string id = element[KEY];
  // Sending text to a file input selects the file of that path without opening a picker.
  return Call("POST", "/session/" + session_ + "/element/" + id + "/value", {{"text", file}}).is_null();
}

std::string WebDriver::CurrentTab() {
  nlohmann::json handle = Call("GET", "/session/" + session_ + "/window");
  return handle.is_string() ? handle.get<std::string>() : std::string();
}

// Commands keep going to the current tab until SwitchTo is called with the returned handle.
std::string WebDriver::OpenTab() {
  nlohmann::json tab = Call("POST", "/session/" + session_ + "/window/new", {{"type", "tab"}});
  return tab.is_object() && tab.contains("handle") ? tab["handle"].get<std::string>() : std::string();
}

bool WebDriver::SwitchTo(const std::string& tab) {
  return Call("POST", "/session/" + session_ + "/window", {{"handle", tab}}).is_null();
}

// The answer lists the handles of the tabs still open. No tab is current afterwards, so SwitchTo
// has to come before the next page command.
bool WebDriver::CloseTab() {
  return Call("DELETE", "/session/" + session_ + "/window").is_array();
}

bool WebDriver::Tap(double x, double y) {
  const nlohmann::json finger = {
      {"type", "pointer"},
      {"id", "finger"},
      {"parameters", {{"pointerType", "touch"}}},
      {"actions",
       {{{"type", "pointerMove"}, {"duration", 0}, {"x", static_cast<int>(x)}, {"y", static_cast<int>(y)}},
        {{"type", "pointerDown"}, {"button", 0}},
        {{"type", "pause"}, {"duration", 60}},
        {{"type", "pointerUp"}, {"button", 0}}}}};
  // The braces around `finger` make the list of input sources that the protocol expects, here with
  // one entry.
  nlohmann::json answer = Call("POST", "/session/" + session_ + "/actions", {{"actions", {finger}}});
  // Releases the input state chromedriver keeps between calls, so the next gesture starts afresh;
  // the result comes from the gesture's own answer.
  Call("DELETE", "/session/" + session_ + "/actions");
  return answer.is_null();
}

// Splits the way into equal straight moves. 200 ms make 4 moves of 50 ms, so x from 100 to 300
// passes 150, 200, 250 and 300. 130 ms make 2 moves of 65 ms, and anything under 100 ms a single
// one. The last step has t = 1 and so ends at the target, with fractions of a pixel cut off.
bool WebDriver::Drag(double x1, double y1, double x2, double y2, int milliseconds, bool mouse) {
  nlohmann::json steps = nlohmann::json::array();
  steps.push_back(
      {{"type", "pointerMove"}, {"duration", 0}, {"x", static_cast<int>(x1)}, {"y", static_cast<int>(y1)}});
  steps.push_back({{"type", "pointerDown"}, {"button", 0}});
  // One move per 50 ms, as a finger reports its way.
  const int moves = std::max(1, milliseconds / 50);
  for (int i = 1; i <= moves; ++i) {
    const double t = static_cast<double>(i) / moves;
    steps.push_back({{"type", "pointerMove"},
                     {"duration", milliseconds / moves},
                     {"x", static_cast<int>(x1 + (x2 - x1) * t)},
                     {"y", static_cast<int>(y1 + (y2 - y1) * t)}});
  }
  steps.push_back({{"type", "pointerUp"}, {"button", 0}});
  // The id changes together with the pointer type, so one id does not stand for two kinds of
  // pointer.
  const nlohmann::json finger = {{"type", "pointer"},
                                 {"id", mouse ? "mouse" : "finger"},
                                 {"parameters", {{"pointerType", mouse ? "mouse" : "touch"}}},
                                 {"actions", steps}};
  nlohmann::json answer = Call("POST", "/session/" + session_ + "/actions", {{"actions", {finger}}});
  Call("DELETE", "/session/" + session_ + "/actions");
  return answer.is_null();
}

// Fetching the log also empties it in chromedriver, so a caller with several checks must keep the
// returned lines. Without a usable answer the list is empty.
std::vector<std::string> WebDriver::ConsoleLines() {
  std::vector<std::string> lines;
  nlohmann::json log = Call("POST", "/session/" + session_ + "/se/log", {{"type", "browser"}});
  if (log.is_array())
    for (const auto& entry : log)
      if (entry.contains("message") && entry["message"].is_string()) lines.push_back(entry["message"]);
  return lines;
}

}  // namespace web_e2e
