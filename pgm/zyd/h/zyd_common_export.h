// Marks what the core library exports; everything else in it stays hidden.
#ifndef ZYD_COMMON_EXPORT_H
#define ZYD_COMMON_EXPORT_H

#define ZYD_COMMON_EXPORT __attribute__((visibility("default")))

#endif
