/*
 * Sends raw documents to the Windows spooler and lists its printers. A caller opens a queue by
 * name and passes the returned handle to the document, page and write steps, then closes it.
 * Failures come back as an empty optional, false or a job number of 0, and keepError stores the
 * Windows code behind some of them for lastError to return afterwards.
 */
#include "platform/print_queue.h"

#include <windows.h>
#include <winspool.h>

#include <vector>

// The Windows print spooler, one call per step. A handle is the spooler's own printer handle.
namespace {

class WindowsPrintQueue final : public PrintQueue {
public:
    std::optional<Handle> open(const QString& queueName) override {
        HANDLE printer = nullptr;
        std::wstring name = queueName.toStdWString();
        // The comma operator runs keepError first, so the error code is read before the local
        // string is destroyed and other calls can change it.
        if (!OpenPrinterW(name.data(), &printer, nullptr)) return keepError(), std::nullopt;
        return reinterpret_cast<Handle>(printer);
    }

    std::optional<std::uint32_t> status(Handle handle) override {
        HANDLE printer = reinterpret_cast<HANDLE>(handle);
        DWORD needed = 0;
        // This call has no buffer and is expected to fail; it only reports how many bytes are
        // needed. The strings of the record follow the structure in the same buffer, so
        // sizeof(PRINTER_INFO_2W) would be too small.
        GetPrinterW(printer, 2, nullptr, 0, &needed);
        if (needed == 0) return std::nullopt;
        std::vector<BYTE> buffer(needed);
        if (!GetPrinterW(printer, 2, buffer.data(), needed, &needed)) return std::nullopt;
        return reinterpret_cast<PRINTER_INFO_2W*>(buffer.data())->Status;
    }

    std::uint32_t startDocument(Handle handle, const QString& documentName) override {
        std::wstring name = documentName.toStdWString();
        // RAW makes the spooler pass the bytes to the printer as they are, so the caller must
        // write the printer's own language. The structure holds bare pointers, so both strings
        // must live until StartDocPrinterW returns.
        std::wstring type = L"RAW";
        DOC_INFO_1W info{};
        info.pDocName = name.data();
        info.pOutputFile = nullptr;
        info.pDatatype = type.data();
        const DWORD job =
            StartDocPrinterW(reinterpret_cast<HANDLE>(handle), 1, reinterpret_cast<LPBYTE>(&info));
        if (job == 0) keepError();
        return job;
    }

    bool startPage(Handle handle) override {
        if (StartPagePrinter(reinterpret_cast<HANDLE>(handle))) return true;
        return keepError(), false;
    }

    std::optional<qint64> write(Handle handle, const QByteArray& bytes) override {
        DWORD written = 0;
        if (!WritePrinter(reinterpret_cast<HANDLE>(handle), const_cast<char*>(bytes.constData()),
                          static_cast<DWORD>(bytes.size()), &written))
            return keepError(), std::nullopt;
        // The count the spooler accepted, for the caller to compare with the size it passed.
        return static_cast<qint64>(written);
    }

    bool endPage(Handle handle) override {
        return EndPagePrinter(reinterpret_cast<HANDLE>(handle)) != FALSE;
    }

    bool endDocument(Handle handle) override {
        if (EndDocPrinter(reinterpret_cast<HANDLE>(handle))) return true;
        return keepError(), false;
    }

    void close(Handle handle) override { ClosePrinter(reinterpret_cast<HANDLE>(handle)); }

    // A later success does not reset this value, so it means something only right after a failure
    // that stored it.
    std::uint32_t lastError() const override { return _lastError; }

    std::optional<QList<PrintQueueEntry>> list() override {
        const DWORD flags = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;
        DWORD needed = 0;
        DWORD count = 0;
        EnumPrintersW(flags, nullptr, 2, nullptr, 0, &needed, &count);
        if (needed == 0) return QList<PrintQueueEntry>{};
        std::vector<BYTE> buffer(needed);
        if (!EnumPrintersW(flags, nullptr, 2, buffer.data(), needed, &needed, &count))
            return keepError(), std::nullopt;
        const auto* info = reinterpret_cast<const PRINTER_INFO_2W*>(buffer.data());
        QList<PrintQueueEntry> entries;
        for (DWORD i = 0; i < count; ++i) {
            // The names point into the buffer, which dies on return, so each is copied; a null
            // pointer becomes an empty string.
            const auto text = [](const wchar_t* w) {
                return w ? QString::fromWCharArray(w) : QString();
            };
            entries.append({text(info[i].pPrinterName), text(info[i].pPortName)});
        }
        return entries;
    }

private:
    void keepError() { _lastError = GetLastError(); }

    std::uint32_t _lastError = 0;
};

}  // namespace

std::unique_ptr<PrintQueue> PrintQueue::createDefault(const QString&) {
    return std::make_unique<WindowsPrintQueue>();
}
