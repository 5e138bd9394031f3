/*
 * Runs the web client against small HTTP servers inside the test process, over real connections
 * and in real time. A test first registers replies on a server, then starts a request with Get and
 * steps scene frames until it finishes, because the client makes its progress within those frames.
 * It then checks the request's outcome and, where it matters, what the server recorded. Whoever
 * starts a request must keep the returned pointer, since a request without an owner is cancelled.
 * The last two tests need no fixture: one ends the scene itself, the other checks a plain text
 * function.
 */
#include "engine/web/web_client.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/task/task.h"
#include "support/http_test_server.h"

namespace engine {
namespace {

using test_support::HttpResponse;
using test_support::HttpTestServer;
using namespace std::chrono_literals;

// Scene time per frame. RunUntilFinished sleeps for only about 1 ms of real time per frame, so
// scene time and network time do not run in step.
constexpr double STEP = 1.0 / 60.0;

// A 2 x 2 RGBA PNG: top row red, green; bottom row blue, white.
const std::vector<std::uint8_t> PNG_2X2 = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
    0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x72,
    0xb6, 0x0d, 0x24, 0x00, 0x00, 0x00, 0x12, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8,
    0xcf, 0xc0, 0xf0, 0x1f, 0x0c, 0x81, 0x34, 0x18, 0x00, 0x00, 0x49, 0xc8, 0x09, 0xf7, 0xf9,
    0xab, 0xb6, 0x0d, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

// An empty component that lends its StartTask to the tests, which ties a task to the life of a
// scene object.
class Host : public Component {};

// Gives each test its own server, scene and client, so request counts and recorded headers start
// from nothing.
struct WebClientTest : testing::Test {
  WebClientTest() {
    scene.time().SetFixedStep(STEP);
    // The scene owns the client and the client is given the same scene, so the raw pointer is good
    // for as long as the scene is.
    web = &scene.AddService<WebClient>(std::make_unique<WebClient>(scene));
  }

  void Frame() {
    scene.Step(STEP);
    scene.EndFrame();
  }

  // Steps real frames until the request completes; the wall-clock bound only guards a hang.
  int RunUntilFinished(const WebRequest& request) {
    // Counts the frames stepped, 0 if the request had already finished, so a caller can tell
    // whether frames kept running while it waited.
    int frames = 0;
    // Reaching this deadline only ends the loop. The caller has to check finished() itself, as
    // Fetch does.
    auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!request.finished() && std::chrono::steady_clock::now() < deadline) {
      Frame();
      ++frames;
      // Gives the server and the sockets real time to work; without the pause the loop would spin
      // through frames at full speed.
      std::this_thread::sleep_for(1ms);
    }
    return frames;
  }

  // Starts a request and waits for it. The local pointer keeps the request owned while frames run,
  // and only completion is checked here, so tests that expect a failure can use it too.
  std::shared_ptr<WebRequest> Fetch(const std::string& url, const WebHeaders& headers = {},
                                    const WebRequestOptions& options = {}) {
    auto request = web->Get(url, headers, options);
    RunUntilFinished(*request);
    EXPECT_TRUE(request->finished()) << url;
    return request;
  }

  HttpTestServer server;  // declared first: it outlives the scene's connections
  Scene scene;
  WebClient* web = nullptr;
};

TEST_F(WebClientTest, DownloadsTextBytesAndTexture) {
  // No content type is given, so the header check below relies on the server's default,
  // text/plain.
  server.Serve("/hello.txt", {.body = "hello, world"});
  // The explicit length of 6 is needed because the data starts with a zero byte: built from the
  // literal alone, the string would be empty.
  std::string binary("\x00\x01\xff\x00zz", 6);
  server.Serve("/blob", {.body = binary, .contentType = "application/octet-stream"});
  server.Serve("/picture.png",
               {.body = std::string(PNG_2X2.begin(), PNG_2X2.end()), .contentType = "image/png"});

  // A body that is no image still makes a successful request. Only the texture call fails,
  // returning null and leaving its reason in textureError().
  auto text = Fetch(server.Url("/hello.txt"));
  EXPECT_TRUE(text->succeeded()) << text->error();
  EXPECT_EQ(text->status(), 200);
  EXPECT_EQ(text->text(), "hello, world");
  EXPECT_EQ(text->ResponseHeader("content-type"), "text/plain");
  EXPECT_EQ(text->texture({}), nullptr);
  EXPECT_FALSE(text->textureError().empty());

  auto bytes = Fetch(server.Url("/blob"));
  EXPECT_EQ(bytes->bytes(), std::vector<std::uint8_t>(binary.begin(), binary.end()));

  auto picture = Fetch(server.Url("/picture.png"));
  auto texture = picture->texture({});
  ASSERT_NE(texture, nullptr) << picture->textureError();
  EXPECT_EQ(texture->width(), 2);
  EXPECT_EQ(texture->height(), 2);
  // Pixel (0, 0) is the bottom-left.
  EXPECT_EQ(texture->GetPixel(0, 0), Color::FromBytes(0, 0, 255, 255));
  // Column 1 of the upper row, which is green. PNG stores the top row first, so y runs against the
  // order of rows in the file.
  EXPECT_EQ(texture->GetPixel(1, 1), Color::FromBytes(0, 255, 0, 255));
  EXPECT_EQ(picture->texture({}), texture);  // decoded once
}

TEST_F(WebClientTest, SendsRequestHeadersWithoutLoggingTheirValues) {
  // Each line is copied into a string of its own, because a string_view does not keep its text
  // alive after the callback.
  std::vector<std::string> lines;
  auto listening = Log::Listen([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
  const std::string secret = "s3cr3t-access-key";

  // Nothing is served at this path, so the request fails and gives the client a reason to log. The
  // key sits in both the query and a header, which puts both ways into the log under test.
  auto ok = Fetch(server.Url("/missing?key=" + secret), {{"secret-key", secret}, {"X-Empty", ""}});
  EXPECT_TRUE(ok->failed());
  auto seen = server.requests();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].Header("secret-key"), secret);
  EXPECT_EQ(seen[0].Header("user-agent"), "Hueville");
  // The headers are walked by hand because Header() gives an empty string for an absent header as
  // well, so it could not tell an empty value from a missing one.
  bool sentEmpty = false;
  for (auto& [name, value] : seen[0].headers) sentEmpty |= name == "X-Empty" && value.empty();
  EXPECT_TRUE(sentEmpty);

  // A value with a line break would add a header of its own: refused before anything is sent.
  auto injected = Fetch(server.Url("/hello"), {{"secret-key", secret + "\r\nX-Admin: 1"}});
  EXPECT_TRUE(injected->failed());
  EXPECT_NE(injected->error().find("invalid request header"), std::string::npos);
  // Still the one request from before, so the refusal happened without the server being contacted.
  EXPECT_EQ(server.requests().size(), 1u);

  // With no log lines at all the loop below would pass without having checked anything.
  ASSERT_FALSE(lines.empty());
  for (const auto& line : lines) EXPECT_EQ(line.find(secret), std::string::npos) << line;
}

TEST_F(WebClientTest, ErrorStatusFailsAndKeepsStatusAndBody) {
  struct Case {
    int status;
  };
  // 204 has no body and still counts as a success, so the outcome follows the status and not
  // whether data arrived.
  for (Case c : {Case{404}, Case{500}, Case{204}}) {
    std::string path = "/status" + std::to_string(c.status);
    server.Serve(path, {.status = c.status, .body = c.status == 204 ? "" : "sorry"});
    auto request = Fetch(server.Url(path));
    EXPECT_EQ(request->status(), c.status);
    if (c.status == 204) {
      EXPECT_TRUE(request->succeeded()) << request->error();
    } else {
      EXPECT_TRUE(request->failed());
      // The error names the status, while the body the server sent with it stays readable through
      // text().
      EXPECT_EQ(request->error(), "HTTP status " + std::to_string(c.status));
      EXPECT_EQ(request->text(), "sorry");
      EXPECT_EQ(request->texture({}), nullptr);
    }
  }
}

TEST_F(WebClientTest, ConnectionRefusedAndTimeOutFail) {
  // A port that was free a moment ago and has nobody listening.
  std::string deadUrl;
  {
    HttpTestServer gone;
    deadUrl = gone.Url("/x");
  }
  auto refused = Fetch(deadUrl);
  EXPECT_TRUE(refused->failed());
  // Status 0 means that no response came back, which sets this apart from an HTTP error.
  EXPECT_EQ(refused->status(), 0);

  server.Serve("/slow", {.body = "late", .delay = 3000ms});
  // The reply is held back for 3 s against a limit of 0.3 s, so not even the headers arrive and
  // the status stays 0.
  auto slow = Fetch(server.Url("/slow"), {}, {.timeoutSeconds = 0.3});
  EXPECT_TRUE(slow->failed());
  EXPECT_EQ(slow->status(), 0);
  EXPECT_NE(slow->error().find("timed out"), std::string::npos) << slow->error();

  // Headers and a little of the body, then silence: the stall limit ends it long before the time-out.
  server.Serve("/hangs", {.body = std::string(1000, 'x'), .stallAfterBytes = 100, .stallFor = 5000ms});
  auto stalled =
      Fetch(server.Url("/hangs"), {}, {.timeoutSeconds = 8, .stallBytesPerSecond = 1000, .stallSeconds = 1});
  EXPECT_TRUE(stalled->failed());
  // The headers came in before the silence, so the status is kept although the request failed.
  EXPECT_EQ(stalled->status(), 200);
  EXPECT_NE(stalled->error().find("too slow"), std::string::npos) << stalled->error();

  // Two bytes a second is never progress: the default speed floor ends it at the stall time.
  server.Serve("/drips", {.body = std::string(1000, 'x'), .dripEvery = 500ms});
  // At two bytes a second the 1000 bytes would take about 500 s and the time-out would strike at
  // 20 s. The error text shows that the stall limit ended it instead.
  auto dripped = Fetch(server.Url("/drips"), {}, {.timeoutSeconds = 20, .stallSeconds = 1});
  EXPECT_TRUE(dripped->failed());
  EXPECT_NE(dripped->error().find("too slow"), std::string::npos) << dripped->error();

  // A time-out of 0 (or below) is the default one, never an endless wait.
  for (double seconds : {0.0, -1.0})
    EXPECT_EQ(WebRequestOptions{.timeoutSeconds = seconds}.EffectiveTimeoutSeconds(),
              WebRequestOptions::DEFAULT_TIMEOUT_SECONDS);
}

TEST_F(WebClientTest, OfflineEveryRequestFailsThoseInFlightIncluded) {
  server.Serve("/slow", {.body = "late", .delay = 2000ms});
  server.Serve("/fast", {.body = "ok"});
  // Holding the pointer matters here: a dropped request would be cancelled and would not show what
  // going offline does.
  auto inFlight = web->Get(server.Url("/slow"));
  // One frame lets the request get under way before the client is switched offline.
  Frame();
  web->SetOffline(true);
  auto refused = Fetch(server.Url("/fast"));
  RunUntilFinished(*inFlight);
  for (auto* request : {inFlight.get(), refused.get()}) {
    EXPECT_TRUE(request->failed());
    EXPECT_EQ(request->status(), 0);
  }
  // The server saw nothing, so the request was turned down on the client's side.
  EXPECT_EQ(server.RequestCount("/fast"), 0);
  web->SetOffline(false);
  EXPECT_TRUE(Fetch(server.Url("/fast"))->succeeded());
}

TEST_F(WebClientTest, OnlyHttpAndHttpsAreFollowed) {
  server.Serve("/target", {.body = "arrived"});
  server.Redirect("/to-http", server.Url("/target"));
  server.Redirect("/to-file", "file:///etc/passwd");
  server.Redirect("/to-ftp", "ftp://127.0.0.1:" + std::to_string(server.port()) + "/x");
  // Each hop points to the next, from /hop0 up to /hop6. Starting at /hop0 takes six redirects,
  // one more than allowed, while /hop-ok joins at /hop2 and arrives with exactly five.
  for (int i = 0; i < 6; ++i)
    server.Redirect("/hop" + std::to_string(i), server.Url("/hop" + std::to_string(i + 1)));
  server.Serve("/hop6", {.body = "too far"});
  server.Redirect("/hop-ok", server.Url("/hop2"));  // five redirects in all

  // An empty `failure` means the request succeeds with `body`.
  struct Case {
    std::string url;
    std::string body;
    std::string failure;
  };
  // A forbidden scheme gives one message when asked for directly and another when reached through
  // a redirect, so the table also checks which of the two rules applied.
  const std::string refused = "not supported or disabled";
  const std::string redirectRefused = "protocol other than http or https";
  const std::vector<Case> cases = {
      {server.Url("/to-http"), "arrived", ""},
      {server.Url("/hop-ok"), "too far", ""},
      {server.Url("/to-file"), "", redirectRefused},
      {server.Url("/to-ftp"), "", redirectRefused},
      {server.Url("/hop0"), "", "more than 5 redirects"},
      {"file:///etc/passwd", "", refused},
      {"ftp://127.0.0.1:" + std::to_string(server.port()) + "/x", "", refused},
  };
  for (const auto& c : cases) {
    auto request = Fetch(c.url);
    if (c.failure.empty()) {
      EXPECT_TRUE(request->succeeded()) << c.url << ": " << request->error();
      EXPECT_EQ(request->text(), c.body) << c.url;
    } else {
      EXPECT_TRUE(request->failed()) << c.url;
      EXPECT_NE(request->error().find(c.failure), std::string::npos) << c.url << ": " << request->error();
      // A failed redirect leaves no body behind, neither from the redirect nor from its target.
      EXPECT_TRUE(request->bytes().empty()) << c.url;
    }
  }

  // Not following: the redirect itself is the answer, and it is not a success.
  auto unfollowed = Fetch(server.Url("/to-http"), {}, {.followRedirects = false});
  EXPECT_TRUE(unfollowed->failed());
  EXPECT_EQ(unfollowed->status(), 302);
}

TEST_F(WebClientTest, AccessKeysAreNotForwardedToAnotherHostByARedirect) {
  // Has its own port and its own request log, so what reaches it can be checked apart from the
  // first server.
  HttpTestServer elsewhere;
  elsewhere.Serve("/image.png", {.body = "image"});
  server.Serve("/image.png", {.body = "image"});
  server.Redirect("/same-host", server.Url("/image.png"));
  server.Redirect("/other-host", elsewhere.Url("/image.png?x=1"));

  auto same = Fetch(server.Url("/same-host"), {{"secret-key", "k1"}});
  auto other = Fetch(server.Url("/other-host"), {{"secret-key", "k2"}});
  EXPECT_TRUE(same->succeeded()) << same->error();
  EXPECT_TRUE(other->succeeded()) << other->error();
  EXPECT_EQ(other->text(), "image");

  auto seen = server.requests();
  // In order: /same-host, the /image.png it leads to, and /other-host. The fourth request went to
  // the other server, and index 1 is the one sent after a redirect within the same host.
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[1].path, "/image.png");
  EXPECT_EQ(seen[1].Header("secret-key"), "k1");
  auto away = elsewhere.requests();
  ASSERT_EQ(away.size(), 1u);
  // The query belongs to the redirect's target and arrives whole; only the caller's header is held
  // back.
  EXPECT_EQ(away[0].query, "x=1");
  EXPECT_EQ(away[0].Header("secret-key"), "");
}

TEST_F(WebClientTest, BodiesOverTheLimitAreRefusedHoweverTheyAreFramed) {
  using Framing = HttpResponse::Framing;
  constexpr std::size_t LIMIT = 16 * 1024;
  struct Case {
    const char* name;
    Framing framing;
    std::size_t size;
    long long announced;
    bool succeeds;
  };
  // The first three send 65536 bytes against a limit of 16384, each marking the end of the body
  // differently. The fourth sends ten bytes but announces 2^40, so it can only be refused by the
  // announced length. The last shows that a body of exactly the limit is accepted.
  const Case cases[] = {
      {"announced", Framing::ContentLength, 4 * LIMIT, -1, false},
      {"chunked", Framing::Chunked, 4 * LIMIT, -1, false},
      {"close-delimited", Framing::CloseDelimited, 4 * LIMIT, -1, false},
      {"huge-claim", Framing::ContentLength, 10, 1LL << 40, false},
      {"exactly-the-limit", Framing::Chunked, LIMIT, -1, true},
  };
  for (const auto& c : cases) {
    std::string path = std::string("/") + c.name;
    server.Serve(path,
                 {.body = std::string(c.size, 'x'), .framing = c.framing, .announcedLength = c.announced});
    auto request = Fetch(server.Url(path), {}, {.timeoutSeconds = 2, .maxBodyBytes = LIMIT});
    EXPECT_EQ(request->succeeded(), c.succeeds) << c.name << ": " << request->error();
    if (c.succeeds) {
      EXPECT_EQ(request->bytes().size(), c.size) << c.name;
    } else {
      // The text is checked too, because running into the 2 s time-out would also count as a
      // failure.
      EXPECT_NE(request->error().find("larger than"), std::string::npos)
          << c.name << ": " << request->error();
      // What had arrived before the limit was passed is discarded, so a caller gets no cut-off
      // body.
      EXPECT_TRUE(request->bytes().empty()) << c.name;
    }
  }
}

// The request is taken by value, so the suspended task is one of its owners. The frame counter and
// the clock are references and must outlive the task.
Task AwaitRequest(std::shared_ptr<WebRequest> request, std::uint64_t& resumedAtFrame, const Time& time) {
  co_await request;
  resumedAtFrame = time.frameCount();
}

TEST_F(WebClientTest, FramesKeepRunningWhileARequestIsSlowAndTheTaskResumesOnCompletion) {
  server.Serve("/slow", {.body = "done at last", .delay = 400ms});
  auto request = web->Get(server.Url("/slow"));
  // Frame numbers are written here by the callback and the task; 0 stands for not having run.
  std::uint64_t callbackFrame = 0, resumedFrame = 0;
  request->OnComplete([&](WebRequest& r) {
    EXPECT_EQ(r.text(), "done at last");
    callbackFrame = scene.time().frameCount();
  });
  auto& host = scene.CreateObject("host").AddComponent<Host>();
  host.StartTask(AwaitRequest(request, resumedFrame, scene.time()));

  // At about 1 ms of sleep per frame, a 400 ms delay allows up to some 400 frames, so the bound of
  // 20 holds even where sleeps are coarse.
  int frames = RunUntilFinished(*request);
  // A poll that blocked would have stepped a handful of frames at most during 400 ms.
  EXPECT_GT(frames, 20);
  EXPECT_TRUE(request->succeeded()) << request->error();
  // If neither had run, both numbers would be 0 and the comparison below would pass for the wrong
  // reason.
  EXPECT_NE(callbackFrame, 0u);
  // The callback ran in the poll and the task resumed in the same frame's task step.
  EXPECT_EQ(resumedFrame, callbackFrame);
}

TEST_F(WebClientTest, ManyRequestsAtOnceAllComplete) {
  server.Serve("/thumb", {.body = "t", .delay = 50ms});
  // Keeps all 24 requests owned until the end, so none is cancelled for want of an owner.
  std::vector<std::shared_ptr<WebRequest>> requests;
  int completed = 0;
  for (int i = 0; i < 24; ++i) {
    requests.push_back(web->Get(server.Url("/thumb"), {}, {.timeoutSeconds = 5}));
    requests.back()->OnComplete([&](WebRequest&) { ++completed; });
  }
  // Frames stepped for one request move the others along as well, so later calls may return at
  // once with nothing left to wait for.
  for (auto& request : requests) RunUntilFinished(*request);
  EXPECT_EQ(completed, 24);
  for (auto& request : requests) EXPECT_TRUE(request->succeeded()) << request->error();
  // One hit per Get: equal requests are not merged, and none is sent twice.
  EXPECT_EQ(server.RequestCount("/thumb"), 24);
}

TEST_F(WebClientTest, RequestsThatNobodyWantsAreCancelled) {
  server.Serve("/slow", {.body = "late", .delay = 3000ms});

  // Dropped by its owner.
  web->Get(server.Url("/slow"));
  // The pointer returned by Get was gone at the end of its statement, and one frame is enough for
  // the client to let the request go.
  Frame();
  EXPECT_EQ(web->activeCount(), 0u);

  // Cancelled explicitly: fails at once and its callback never runs.
  auto cancelled = web->Get(server.Url("/slow"));
  bool called = false;
  cancelled->OnComplete([&](WebRequest&) { called = true; });
  // Lets the request start, so that Cancel acts on one already in progress.
  Frame();
  cancelled->Cancel();
  Frame();
  EXPECT_TRUE(cancelled->failed());
  EXPECT_EQ(cancelled->error(), "cancelled");
  EXPECT_FALSE(called);
  EXPECT_EQ(web->activeCount(), 0u);

  // Held only by a task whose object goes away.
  std::uint64_t resumed = 0;
  GameObject& object = scene.CreateObject("host");
  // The pointer goes straight into the task, so the task is the request's only owner and
  // destroying the object must end both.
  object.AddComponent<Host>().StartTask(AwaitRequest(web->Get(server.Url("/slow")), resumed, scene.time()));
  Frame();
  EXPECT_EQ(web->activeCount(), 1u);
  scene.Destroy(object);
  // Two frames leave room for the object and its task to be torn down and for the client to notice
  // that the request has no owner left.
  Frame();
  Frame();
  EXPECT_EQ(web->activeCount(), 0u);
  // The task was dropped while suspended, so the line after its co_await did not run.
  EXPECT_EQ(resumed, 0u);
}

TEST(WebClientShutdown, PendingRequestsFailWhenTheClientGoes) {
  HttpTestServer server;
  server.Serve("/slow", {.body = "late", .delay = 3000ms});
  // Declared outside the inner block so that it outlives the scene and its result can still be
  // read.
  std::shared_ptr<WebRequest> request;
  {
    Scene scene;
    auto& web = scene.AddService<WebClient>(std::make_unique<WebClient>(scene));
    request = web.Get(server.Url("/slow"));
    // A single frame starts the request; the 3 s delay keeps it pending when the block ends.
    scene.Step(STEP);
    scene.EndFrame();
  }
  // No frame runs after the scene has gone, so the failure must have been set while the client was
  // being destroyed.
  EXPECT_TRUE(request->failed());
}

TEST(RedactUrlForLog, DropsQueryAndUserPart) {
  EXPECT_EQ(RedactUrlForLog("https://example.com/a/b.png"), "https://example.com/a/b.png");
  // The query and the fragment are both cut, and the dots show that something was left out.
  EXPECT_EQ(RedactUrlForLog("https://example.com/list?key=abc#x"), "https://example.com/list?...");
  // Only the part before the host is removed; an @ later in the path is kept.
  EXPECT_EQ(RedactUrlForLog("https://user:pw@example.com/a@b"), "https://example.com/a@b");
}

}  // namespace
}  // namespace engine
