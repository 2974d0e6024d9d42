// Export macro of QelPLIB: exported from the DLL or shared object while it is built, imported by its users.
#ifndef QELPLIB_EXPORT_H
#define QELPLIB_EXPORT_H

#include <QelBase/QelExport.h>

#if defined(QELPLIB_BUILDING)
#  define QELPLIB_API QEL_DECL_EXPORT
#else
#  define QELPLIB_API QEL_DECL_IMPORT
#endif

#endif
