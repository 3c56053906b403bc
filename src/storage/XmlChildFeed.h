#pragma once

#include "storage/XmlNode.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class XmlReadTree;

// The root's child elements of a document that XmlDocument::Read is reading, handed out one by one
// to readers on other threads as soon as the scan has passed each one's end: records are read from
// the first children while the rest of the file is still being scanned. A child that has been
// handed out is whole and is never touched by the scan again. Whether the document was accepted
// is Read's answer alone: what was read from a refused one is for the caller to drop.
class XmlChildFeed {
public:
    // What one reading thread takes from the feed; one per thread, each holding the document apart
    // from the others, so that the threads do not contend over one count of its owners.
    class Reader {
    public:
        explicit Reader(XmlChildFeed& feed)
            : feed(feed)
        {
        }
        // The next child no reader has taken, with its place among the root's children; waits for
        // the scan to pass it. Nothing once the scan has ended without one more.
        std::optional<std::pair<int, XmlNode>> Next();

    private:
        XmlChildFeed& feed;
        // The root, through this thread's own hold on the document.
        XmlNode root;
    };

    XmlChildFeed() = default;
    XmlChildFeed(const XmlChildFeed&) = delete;
    XmlChildFeed& operator=(const XmlChildFeed&) = delete;

    // How many children the scan handed out: all of the root's once Read has returned true.
    int Count() const { return static_cast<int>(state.load(std::memory_order_acquire) >> 1); }

private:
    friend class XmlDocument;
    friend class XmlReadTree;

    // The scan's side. Begin comes before any child and End after the last, whatever the outcome;
    // capacity bounds the children.
    void Begin(std::shared_ptr<const XmlReadTree> tree, std::size_t capacity);
    void Completed(std::uint32_t element);
    void End();

    std::shared_ptr<const XmlReadTree> tree;
    // The children's places in the tree, each written before it is counted in state; reserved by
    // Begin, so that the readers' view of them never moves.
    std::vector<std::uint32_t> children;
    const std::uint32_t* childPlaces = nullptr;
    // Twice the children handed out, plus one once the scan has ended: one word to wait on.
    std::atomic<std::uint64_t> state = 0;
    std::atomic<std::uint32_t> taken = 0;
};
