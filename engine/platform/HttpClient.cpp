/*
 * Runs HTTP requests through libcurl's multi interface on one worker thread and lets coroutines
 * await them. Perform wraps a request in a Transfer that it shares with the worker, queues it and
 * waits for Done. The worker admits queued transfers, drives them and has Finish settle them with
 * a Response or a Failure. Two atomics carry the handover: Done gives the result back to the task,
 * Abandoned tells the worker that nobody waits any more. Body bytes are decoded on the worker
 * thread and go into Response.Body or to OnBody.
 */
#include "engine/platform/HttpClient.h"

#include "engine/async/Waits.h"
#include "engine/base/ScopeExit.h"
#include "engine/base/Text.h"
#include "engine/platform/HttpClientDecoder.h"

#include <curl/curl.h>

#include <atomic>
#include <mutex>
#include <thread>

namespace Drovik::Engine {
namespace {

constexpr long ConnectTimeout = 10; ///< seconds
constexpr long StallTimeout = 30;   ///< seconds without a byte
constexpr long TextTimeout = 100;   ///< seconds for a whole answer that is kept in memory
constexpr size_t MaxTextSize = 64 << 20;

// A line break in a header or an address would start a new line of the request. Taking unsigned
// char keeps UTF-8 bytes from 0x80 up from counting as negative, and so as below a space.
bool HasControlCharacter(std::string_view text) {
    return std::ranges::any_of(text, [](unsigned char c) { return (c < ' ' && c != '\t') || c == 0x7F; });
}

/// One request. The worker has it to itself until it sets `Done`.
class Transfer {
public:
    explicit Transfer(HttpRequest request) : m_OnBody(std::move(request.OnBody)) {
        RequireWebAddress(request.Address);
        Set(CURLOPT_URL, request.Address.c_str());
        Set(CURLOPT_PROTOCOLS_STR, "http,https");
        // A request that starts at https may not be led to plain http, while one that starts at
        // http may go to either.
        Set(CURLOPT_REDIR_PROTOCOLS_STR, Text::ToLower(request.Address).starts_with("https") ? "https" : "http,https");
        Set(CURLOPT_FOLLOWLOCATION, 1L);
        Set(CURLOPT_MAXREDIRS, 10L);
        Set(CURLOPT_NOSIGNAL, 1L);
        Set(CURLOPT_CONNECTTIMEOUT, ConnectTimeout);
        Set(CURLOPT_LOW_SPEED_LIMIT, 1L);
        Set(CURLOPT_LOW_SPEED_TIME, StallTimeout);
        // A streamed body has no limit on its whole time, which is what 0 means; the connect and
        // stall limits still hold.
        Set(CURLOPT_TIMEOUT, m_OnBody ? 0L : TextTimeout);
        Set(CURLOPT_BUFFERSIZE, 256L << 10);
        // libcurl's own decoding takes a cut gzip stream for a whole one, so the body comes undecoded to ours.
        Set(CURLOPT_ACCEPT_ENCODING, HttpClientDecoder::Accepted);
        Set(CURLOPT_HTTP_CONTENT_DECODING, 0L);
        Set(CURLOPT_ERRORBUFFER, m_CurlMessage.data());
        Set(CURLOPT_WRITEFUNCTION, &Transfer::Write);
        Set(CURLOPT_WRITEDATA, this);
        for (const auto& [name, value] : request.Headers)
            AddHeader(name, value);
        if (request.Form)
            SetForm(*request.Form);
    }

    CURL* Handle() const { return m_Handle.get(); }

    // Runs on the worker once the transfer is over. A Failure that Write has set is kept, since
    // libcurl would only report a write error for it. The status is checked here too because an
    // answer without a body, such as an empty 404, never reaches Write.
    void Finish(CURLcode code) {
        if (code != CURLE_OK) {
            if (Failure.empty())
                Failure = m_CurlMessage[0] ? m_CurlMessage.data() : curl_easy_strerror(code);
        } else if (CheckStatus() && m_Decoder) {
            try {
                m_Decoder->Finish();
            } catch (const std::exception& error) {
                Failure = error.what();
            }
        }
        m_OnBody = nullptr;
        // Comes last: from here on the waiting task may read Failure and move Response out.
        Done = true;
    }

    HttpResponse Response;
    std::string Failure;
    std::atomic<bool> Done = false;
    std::atomic<bool> Abandoned = false;

private:
    // The value goes through C variable arguments, so a number must have the very type libcurl
    // reads, hence 1L and not 1.
    void Set(CURLoption option, auto value) { curl_easy_setopt(Handle(), option, value); }

    void AddHeader(const std::string& name, const std::string& value) {
        if (name.empty() || name.find(':') != name.npos || HasControlCharacter(name + value))
            throw Error("Refused a malformed request header");
        // "Name:" with nothing after it would make libcurl leave the header out.
        const std::string line = value.empty() ? name + ";" : name + ": " + value; // libcurl's form for an empty one
        m_Headers.reset(curl_slist_append(m_Headers.release(), line.c_str()));
        Set(CURLOPT_HTTPHEADER, m_Headers.get());
    }

    void SetForm(const std::vector<HttpRequest::FormFile>& files) {
        m_Form.reset(curl_mime_init(Handle()));
        for (const auto& file : files) {
            curl_mimepart* part = curl_mime_addpart(m_Form.get());
            curl_mime_name(part, file.Field.c_str());
            curl_mime_filename(part, file.FileName.c_str());
            curl_mime_type(part, file.ContentType.c_str());
            curl_mime_data(part, file.Bytes.data(), file.Bytes.size());
        }
        Set(CURLOPT_MIMEPOST, m_Form.get());
    }

    bool CheckStatus() {
        long status = 0;
        curl_easy_getinfo(Handle(), CURLINFO_RESPONSE_CODE, &status);
        Response.Status = static_cast<int>(status);
        // 204 / 100 is 2 and passes; 304 / 100 is 3 and fails.
        if (status / 100 != 2)
            Failure = fmt::format("The server answered with status {}", status);
        return Failure.empty();
    }

    /// The answer's "Content-Encoding", empty without one.
    std::string_view Coding() const {
        curl_header* header = nullptr;
        constexpr int LastRequest = -1; ///< of those that redirects led to
        return curl_easy_header(Handle(), "Content-Encoding", 0, CURLH_HEADER, LastRequest, &header) == CURLHE_OK
                   ? header->value
                   : "";
    }

    // The limit counts decoded bytes, so a small compressed answer that swells beyond 64 MiB is
    // stopped too. It holds for kept bodies only.
    void Take(std::string_view decoded) {
        if (m_OnBody)
            m_OnBody(decoded);
        else if (Response.Body.append(decoded).size() > MaxTextSize)
            throw Error("The answer is too long");
    }

    // libcurl calls this for each piece of the body; the second argument is 1, the third the count
    // of bytes. Exceptions stop here, as they mustn't pass through C code, and the returned error
    // makes libcurl end the transfer.
    static size_t Write(char* data, size_t, size_t size, void* transfer) {
        Transfer& self = *static_cast<Transfer*>(transfer);
        try {
            // Checked before decoding, so an error page's body never reaches OnBody.
            if (self.Abandoned || !self.CheckStatus())
                return CURL_WRITEFUNC_ERROR;
            if (!self.m_Decoder)
                self.m_Decoder.emplace(self.Coding());
            self.m_Decoder->Decode({data, size}, [&](std::string_view decoded) { self.Take(decoded); });
            return size;
        } catch (const std::exception& error) {
            self.Failure = error.what();
            return CURL_WRITEFUNC_ERROR;
        }
    }

    std::function<void(std::string_view)> m_OnBody;
    std::optional<HttpClientDecoder> m_Decoder; ///< from the first piece of the body on
    std::array<char, CURL_ERROR_SIZE> m_CurlMessage{};
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> m_Headers{nullptr, curl_slist_free_all};
    std::unique_ptr<curl_mime, decltype(&curl_mime_free)> m_Form{nullptr, curl_mime_free};
    // Declared last and so cleaned up first, while the header list and the form it points to still
    // exist.
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> m_Handle{curl_easy_init(), curl_easy_cleanup};
};

} // namespace

class HttpClient::Worker {
public:
    void Add(std::shared_ptr<Transfer> transfer) {
        const std::scoped_lock lock(m_Mutex);
        m_Incoming.push_back(std::move(transfer));
        curl_multi_wakeup(m_Multi.get());
    }

private:
    void Run(const std::stop_token& stop) {
        const std::stop_callback wake(stop, [this] { curl_multi_wakeup(m_Multi.get()); });
        while (!stop.stop_requested()) {
            Admit();
            int count = 0;
            curl_multi_perform(m_Multi.get(), &count);
            // The handle and the result are copied out of the message before End removes the
            // handle, which makes the message invalid.
            while (const CURLMsg* message = curl_multi_info_read(m_Multi.get(), &count))
                End(message->data.result, [done = message->easy_handle](Transfer& t) { return t.Handle() == done; });
            End(CURLE_ABORTED_BY_CALLBACK, [](Transfer& transfer) { return transfer.Abandoned.load(); });
            // Add and a stop wake it early. Setting Abandoned doesn't, so a silent transfer may
            // wait up to a second for the sweep above.
            curl_multi_poll(m_Multi.get(), nullptr, 0, 1000, nullptr);
        }
        End(CURLE_ABORTED_BY_CALLBACK, [](Transfer&) { return true; });
    }

    void Admit() {
        const std::scoped_lock lock(m_Mutex);
        for (auto& transfer : std::exchange(m_Incoming, {}))
            curl_multi_add_handle(m_Multi.get(), m_Running.emplace_back(std::move(transfer))->Handle());
    }

    void End(CURLcode code, const std::function<bool(Transfer&)>& matches) {
        std::erase_if(m_Running, [&](const std::shared_ptr<Transfer>& transfer) {
            if (!matches(*transfer))
                return false;
            curl_multi_remove_handle(m_Multi.get(), transfer->Handle());
            transfer->Finish(code);
            return true;
        });
    }

    std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> m_Multi{curl_multi_init(), curl_multi_cleanup};
    std::mutex m_Mutex;
    std::vector<std::shared_ptr<Transfer>> m_Incoming;
    std::vector<std::shared_ptr<Transfer>> m_Running; ///< the thread's own
    // The last member: it starts when the others exist and is joined before they go.
    std::jthread m_Thread{[this](std::stop_token stop) { Run(stop); }};
};

namespace {

Task<HttpResponse> Perform(HttpClient::Worker* worker, HttpRequest request) {
    const auto transfer = std::make_shared<Transfer>(std::move(request));
    // Also runs when the coroutine is destroyed while it waits, which is how ending the task
    // reaches the worker.
    const ScopeExit abandon([&] { transfer->Abandoned = true; });
    worker->Add(transfer);
    co_await WaitUntil([&] { return transfer->Done.load(); });
    if (!transfer->Failure.empty())
        throw Error("{}", transfer->Failure);
    co_return std::move(transfer->Response);
}

Task<std::string> BodyOf(Task<HttpResponse> response) {
    co_return (co_await std::move(response)).Body;
}

} // namespace

void RequireWebAddress(std::string_view address) {
    const std::string lower = Text::ToLower(address);
    if (!(lower.starts_with("http://") || lower.starts_with("https://")) || HasControlCharacter(address))
        throw Error("Not an http or https address: {}", address);
}

HttpClient::HttpClient() : m_Worker(std::make_unique<Worker>()) {}

HttpClient::~HttpClient() = default;

Task<HttpResponse> HttpClient::Send(HttpRequest request) {
    return Perform(m_Worker.get(), std::move(request));
}

Task<std::string> HttpClient::GetText(std::string address) {
    return BodyOf(Send({.Address = std::move(address)}));
}

} // namespace Drovik::Engine
