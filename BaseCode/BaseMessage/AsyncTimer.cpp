/*
 * Holds the single compiled copy of the timer for each floating-point type.
 */
#include "BaseMessage/AsyncTimer.h"

namespace tk1 {

template class AsyncTimer<float>;
template class AsyncTimer<double>;
template class AsyncTimer<long double>;

}  // namespace tk1
