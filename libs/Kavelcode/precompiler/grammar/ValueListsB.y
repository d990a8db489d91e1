/* The value lists of OSCILLATE and MSET in the second dialect. */

value_list: value ;
value_list: value_list value { context.JoinValueListItem($$, $1, $2); } ;

