/*
 * Makes QEL_BASE_API export symbols when QELBASE_BUILDING is defined and import them otherwise;
 * outside Windows both forms mean default visibility.
 */
#ifndef QELBASE_QELEXPORT_H
#define QELBASE_QELEXPORT_H

#if defined(_WIN32)
#  define QEL_DECL_EXPORT __declspec(dllexport)
#  define QEL_DECL_IMPORT __declspec(dllimport)
#else
#  define QEL_DECL_EXPORT __attribute__((visibility("default")))
#  define QEL_DECL_IMPORT __attribute__((visibility("default")))
#endif

#if defined(QELBASE_BUILDING)
#  define QEL_BASE_API QEL_DECL_EXPORT
#else
#  define QEL_BASE_API QEL_DECL_IMPORT
#endif

#endif
