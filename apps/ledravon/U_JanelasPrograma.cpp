/*
 * Calls one registration function for each area header included here and keeps no state of its
 * own. An exception from one call skips those after it and reaches the caller, as nothing is
 * caught. A new area needs both its include and its call.
 */
#include "U_JanelasPrograma.h"

#include "U_JanelasAjustes.h"
#include "U_JanelasContabil.h"
#include "U_JanelasDocumentos.h"
#include "U_JanelasEcfInventario.h"
#include "U_JanelasEfd.h"
#include "U_JanelasEfdEscrita.h"
#include "U_JanelasImportacoes.h"
#include "U_JanelasLivros.h"
#include "U_JanelasRegistros.h"
#include "U_JanelasShell.h"
#include "U_JanelasSintegraGia.h"
#include "U_JanelasStaging.h"
#include "U_JanelasTabelas.h"
#include "U_JanelasTax.h"
#include "U_JanelasXmlImport.h"
#include "U_RegistroDocumentos.h"
#include "U_RegistroOutrosDocumentos.h"

void RegistrarJanelasPrograma() {
    RegistrarJanelasShell();
    RegistrarJanelasTabelas();
    RegistrarJanelasRegistros();
    RegistrarJanelasImportacoes();
    // The includes are alphabetical but the calls are not, so sorting them would change the
    // registration order.
    RegistrarClassesDocumentos();
    RegistrarClassesOutrosDocumentos();
    RegistrarJanelasDocumentos();
    RegistrarJanelasEcfInventario();
    RegistrarJanelasEfd();
    RegistrarJanelasXmlImport();
    RegistrarJanelasStaging();
    RegistrarJanelasContabil();
    RegistrarJanelasSintegraGia();
    RegistrarJanelasAjustes();
    RegistrarJanelasTax();
    RegistrarJanelasLivros();
    RegistrarJanelasEfdEscrita();
}
