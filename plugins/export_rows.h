// Reading an export list (plugins/*/export_list.inc): the number of argument
// kinds of a row, and the parameter list, argument list and function type a
// forwarder is made of. Rows have at most three kinds.
#pragma once

#define EXPORT_ROWS_CAT_(a, b) a##b
#define EXPORT_ROWS_CAT(a, b) EXPORT_ROWS_CAT_(a, b)
#define EXPORT_ROWS_PICK_(k1, k2, k3, n, ...) n

// The number of argument kinds (0 to 3).
#define EXPORT_ARG_COUNT(...) EXPORT_ROWS_PICK_(__VA_ARGS__ __VA_OPT__(, ) 3, 2, 1, 0, -1)

// "export_kinds::K1 a1, export_kinds::K2 a2"
#define EXPORT_PARAMS(...) EXPORT_ROWS_CAT(EXPORT_PARAMS_, EXPORT_ARG_COUNT(__VA_ARGS__))(__VA_ARGS__)
#define EXPORT_PARAMS_0()
#define EXPORT_PARAMS_1(k1) export_kinds::k1 a1
#define EXPORT_PARAMS_2(k1, k2) export_kinds::k1 a1, export_kinds::k2 a2
#define EXPORT_PARAMS_3(k1, k2, k3) export_kinds::k1 a1, export_kinds::k2 a2, export_kinds::k3 a3

// "a1, a2"
#define EXPORT_ARGS(...) EXPORT_ROWS_CAT(EXPORT_ARGS_, EXPORT_ARG_COUNT(__VA_ARGS__))()
#define EXPORT_ARGS_0()
#define EXPORT_ARGS_1() a1
#define EXPORT_ARGS_2() a1, a2
#define EXPORT_ARGS_3() a1, a2, a3

// "void (*)(export_kinds::K1, export_kinds::K2)"
#define EXPORT_POINTER_TYPE(...) \
  void (*)(EXPORT_ROWS_CAT(EXPORT_TYPES_, EXPORT_ARG_COUNT(__VA_ARGS__))(__VA_ARGS__))
#define EXPORT_TYPES_0()
#define EXPORT_TYPES_1(k1) export_kinds::k1
#define EXPORT_TYPES_2(k1, k2) export_kinds::k1, export_kinds::k2
#define EXPORT_TYPES_3(k1, k2, k3) export_kinds::k1, export_kinds::k2, export_kinds::k3

// "\"K1, K2\"": the kinds as written, for messages.
#define EXPORT_KIND_NAMES(...) #__VA_ARGS__
