#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

namespace vk {
namespace member_count_detail {

// Converts to any member type, so T{AnyMember{}, ...} initialises one member
// per initialiser, aggregates and std::array members included (an initialiser
// that converts to the whole member is never spread over the member's parts).
struct AnyMember {
  template <class T>
  operator T() const;
};

template <class T, class Indices, class = void>
struct TakesInitialisers : std::false_type {};

template <class T, std::size_t... I>
struct TakesInitialisers<T, std::index_sequence<I...>, std::void_t<decltype(T{(void(I), AnyMember{})...})>>
    : std::true_type {};

}  // namespace member_count_detail

// The number of data members (and bases) of the aggregate T: the most
// initialisers a braced initialisation of T accepts.
template <class T, std::size_t Tried = 0>
constexpr std::size_t aggregateMemberCount() {
  static_assert(std::is_aggregate_v<T>, "only aggregates have their members counted");
  using namespace member_count_detail;
  if constexpr (TakesInitialisers<T, std::make_index_sequence<Tried + 1>>::value)
    return aggregateMemberCount<T, Tried + 1>();
  else
    return Tried;
}

}  // namespace vk
