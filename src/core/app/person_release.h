#pragma once

namespace zam {

// Rights level 0 releases a person locked after five failed logins or
// signings in a row: the locked persons in a list, the one chosen released.
// True when one was released.
bool ReleaseLockedPersonByChoice();

}
