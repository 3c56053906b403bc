/*
 * Holds the rosters in a vector addressed by int index, with a current index kept apart from it
 * and never adjusted by removals or insertions. The program's single collection comes from a Loki
 * singleton holder.
 */
#include "roster/RosterCollection.h"

#include <loki/Singleton.h>

#include <stdexcept>
#include <utility>

RosterCollection& RosterCollection::Instance()
{
    using Holder = Loki::SingletonHolder<RosterCollection, Loki::CreateUsingNew, Loki::DefaultLifetime,
                                         Loki::SingleThreaded>;
    return Holder::Instance();
}

void RosterCollection::Add(Roster roster)
{
    // The signal gets the argument, not the stored copy; both share the same persons and tasks.
    rosters.push_back(roster);
    RosterAdded(roster);
}

Roster& RosterCollection::At(int index)
{
    // A negative index converts to a huge size, so at() throws std::out_of_range as for one too
    // large.
    return rosters.at(static_cast<std::size_t>(index));
}

const Roster& RosterCollection::At(int index) const
{
    return rosters.at(static_cast<std::size_t>(index));
}

void RosterCollection::RemoveAt(int index)
{
    if (index < 0 || index >= Count())
        throw std::out_of_range("no roster at this index");
    rosters.erase(rosters.begin() + index);
}

void RosterCollection::InsertAt(int index, Roster roster)
{
    // Unlike RemoveAt, index may equal Count(): then the roster goes last.
    if (index < 0 || index > Count())
        throw std::out_of_range("no place for a roster at this index");
    rosters.insert(rosters.begin() + index, std::move(roster));
}

Roster* RosterCollection::Current()
{
    if (currentIndex < 0 || currentIndex >= Count())
        return nullptr;
    // The pointer lives only until the vector next grows or shrinks.
    return &rosters[static_cast<std::size_t>(currentIndex)];
}
