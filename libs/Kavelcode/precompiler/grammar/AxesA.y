/* Axes given by name or number, alone or in lists. */

axis_list: axis ;
axis_list: axis_list axis ;
axis: AXIS { context.RecordAxisListItem($1.integer); } ;
axis: '@' INTEGER { context.RecordAxisListItem($2.integer); } ;
axis: '@' STREAM { context.RecordAxisListNamedItem($2.text); } ;

