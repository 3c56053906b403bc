/*
 * Lets readers on other threads take the root's children while the scan is still running. The scan
 * appends each completed child's place, then adds two to state, and End sets state's low bit. Each
 * reader claims the next index from taken, then waits on state until that child is counted or the
 * scan has ended.
 */
#include "storage/XmlChildFeed.h"

#include "storage/XmlReadTree.h"

void XmlChildFeed::Begin(std::shared_ptr<const XmlReadTree> read, std::size_t capacity)
{
    tree = std::move(read);
    children.reserve(capacity);
    childPlaces = children.data();
}

void XmlChildFeed::Completed(std::uint32_t element)
{
    children.push_back(element);
    state.fetch_add(2, std::memory_order_release);
    state.notify_all();
}

void XmlChildFeed::End()
{
    state.fetch_or(1, std::memory_order_release);
    state.notify_all();
}

std::optional<std::pair<int, XmlNode>> XmlChildFeed::Reader::Next()
{
    const std::uint32_t index = feed.taken.fetch_add(1, std::memory_order_relaxed);
    std::uint64_t now = feed.state.load(std::memory_order_acquire);
    // With state 5, two children are counted and the scan has ended, so indices 0 and 1 are
    // returned and index 2 gives nothing.
    while ((now >> 1) <= index) {
        if (now & 1)
            return std::nullopt;
        feed.state.wait(now, std::memory_order_acquire);
        now = feed.state.load(std::memory_order_acquire);
    }
    if (root.IsNull())
        root = XmlNode(feed.tree, &feed.tree->Root()).ForAnotherThread();
    return std::pair(static_cast<int>(index), XmlNode(root.tree, feed.tree->At(feed.childPlaces[index])));
}
