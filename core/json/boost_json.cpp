// Boost.JSON is used header-only; its implementation is compiled exactly once, here.
#include <boost/json/src.hpp>
