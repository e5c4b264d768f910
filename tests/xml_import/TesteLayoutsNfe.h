#pragma once

// The NF-e group layouts as a table: class, table, key columns and the counts of data columns
// as built and of the columns a version adds.

#include <QString>
#include <memory>

#include "U_LayOutsNfe.h"

namespace TesteLayoutsNfe {

using TFabrica = std::unique_ptr<TLayOutNfeBase> (*)(const QString& Versao);

template <class T>
std::unique_ptr<TLayOutNfeBase> Criar(const QString& Versao) {
    return TLayOutNfeBase::CriarVersao<T>(Versao);
}

struct TGrupo {
    const char* Classe;
    TFabrica Fabrica;
    const char* Tabela;
    const char* Chaves;
    int Dados;
    const char* Versao;  // the version whose columns the layout adds ("" none)
    int DaVersao;
};

inline const TGrupo kGrupos[] = {
    {"TLayOutNFEA", &Criar<TLayOutNFEA>, "TAB_NFEA", "ID_REGA", 1, "", 0},
    {"TLayOutNFEB", &Criar<TLayOutNFEB>, "TAB_NFEB", "ID_REGB,ID_REGA", 16, "v2.0", 6},
    {"TLayOutNFEC", &Criar<TLayOutNFEC>, "TAB_NFEC", "ID_REGC,ID_REGA", 18, "v2.0", 2},
    {"TLayOutNFED", &Criar<TLayOutNFED>, "TAB_NFED", "ID_REGD,ID_REGA", 10, "v2.0", 1},
    {"TLayOutNFEE", &Criar<TLayOutNFEE>, "TAB_NFEE", "ID_REGE,ID_REGA", 14, "v2.0", 3},
    {"TLayOutNFEF", &Criar<TLayOutNFEF>, "TAB_NFEF", "ID_REGF,ID_REGA", 7, "v2.0", 2},
    {"TLayOutNFEG", &Criar<TLayOutNFEG>, "TAB_NFEG", "ID_REGG,ID_REGA", 7, "v2.0", 2},
    {"TLayOutNFEH", &Criar<TLayOutNFEH>, "TAB_NFEH", "ID_REGH,ID_REGA", 1, "", 0},
    {"TLayOutNFEI", &Criar<TLayOutNFEI>, "TAB_NFEI", "ID_REGI,ID_REGH,ID_REGA", 22, "v2.0", 10},
    {"TLayOutNFEJ", &Criar<TLayOutNFEJ>, "TAB_NFEJ", "ID_REGJ,ID_REGH,ID_REGA,ID_REGI", 24, "", 0},
    {"TLayOutNFEK", &Criar<TLayOutNFEK>, "TAB_NFEK", "ID_REGK,ID_REGH,ID_REGA,ID_REGI", 5, "", 0},
    {"TLayOutNFEL", &Criar<TLayOutNFEL>, "TAB_NFEL", "ID_REGL,ID_REGH,ID_REGA,ID_REGI", 4, "", 0},
    {"TLayOutNFEL1", &Criar<TLayOutNFEL1>, "TAB_NFEL1", "ID_REGL1,ID_REGH,ID_REGA,ID_REGI", 7, "",
     0},
    {"TLayOutNFEM", &Criar<TLayOutNFEM>, "TAB_NFEM", "ID_REGM,ID_REGH,ID_REGA", 0, "", 0},
    {"TLayOutNFENICMS00", &Criar<TLayOutNFENICMS00>, "TAB_NFENICMS00",
     "ID_REGN,ID_REGH,ID_REGA,ID_REGM", 6, "", 0},
    {"TLayOutNFENICMS10", &Criar<TLayOutNFENICMS10>, "TAB_NFENICMS10",
     "ID_REGN,ID_REGH,ID_REGA,ID_REGM", 12, "", 0},
    {"TLayOutNFENICMS20", &Criar<TLayOutNFENICMS20>, "TAB_NFENICMS20",
     "ID_REGN,ID_REGH,ID_REGA,ID_REGM", 7, "", 0},
    {"TLayOutNFENICMS30", &Criar<TLayOutNFENICMS30>, "TAB_NFENICMS30",
     "ID_REGN,ID_REGH,ID_REGA,ID_REGM", 8, "", 0},
    {"TLayOutNFENICMS40", &Criar<TLayOutNFENICMS40>, "TAB_NFENICMS40",
     "ID_REGN,ID_REGH,ID_REGA,ID_REGM", 4, "", 0},
    {"TLayOutNFENICMS41", &Criar<TLayOutNFENICMS41>, "TAB_NFENICMS41",
     "ID_REGN,ID_REGH,ID_REGA,ID_REGM", 4, "", 0},
    {"TLayOutNFENICMS50", &Criar<TLayOutNFENICMS50>, "TAB_NFENICMS50",
     "ID_REGN,ID_REGH,ID_REGA,ID_REGM", 4, "", 0},
    {"TLayOutNFENICMS51", &Criar<TLayOutNFENICMS51>, "TAB_NFENICMS51",
     "ID_REGN,ID_REGH,ID_REGA,ID_REGM", 7, "", 0},
    {"TLayOutNFENICMS60", &Criar<TLayOutNFENICMS60>, "TAB_NFENICMS60",
     "ID_REGN,ID_REGH,ID_REGA,ID_REGM", 4, "", 0},
    {"TLayOutNFENICMS70", &Criar<TLayOutNFENICMS70>, "TAB_NFENICMS70",
     "ID_REGN,ID_REGH,ID_REGA,ID_REGM", 13, "", 0},
    {"TLayOutNFENICMS90", &Criar<TLayOutNFENICMS90>, "TAB_NFENICMS90",
     "ID_REGN,ID_REGH,ID_REGA,ID_REGM", 13, "", 0},
    {"TLayOutNFENICMSPart", &Criar<TLayOutNFENICMSPart>, "TAB_NFENICMSPART",
     "ID_REGN,ID_REGH,ID_REGA,ID_REGM", 15, "", 0},
    {"TLayOutNFENICMS101", &Criar<TLayOutNFENICMS101>, "TAB_NFENICMSSN101",
     "ID_REGN,ID_REGH,ID_REGA,ID_REGM", 0, "2.00", 4},
    {"TLayOutNFENICMS102", &Criar<TLayOutNFENICMS102>, "TAB_NFENICMSSN102",
     "ID_REGN,ID_REGH,ID_REGA,ID_REGM", 0, "2.00", 2},
    {"TLayOutNFENICMS103", &Criar<TLayOutNFENICMS103>, "TAB_NFENICMSSN103",
     "ID_REGN,ID_REGH,ID_REGA,ID_REGM", 0, "2.00", 2},
    {"TLayOutNFENICMS201", &Criar<TLayOutNFENICMS201>, "TAB_NFENICMSSN201",
     "ID_REGN,ID_REGH,ID_REGA,ID_REGM", 0, "2.00", 10},
    {"TLayOutNFENICMS202", &Criar<TLayOutNFENICMS202>, "TAB_NFENICMSSN202",
     "ID_REGN,ID_REGH,ID_REGA,ID_REGM", 0, "2.00", 8},
    {"TLayOutNFENICMS203", &Criar<TLayOutNFENICMS203>, "TAB_NFENICMSSN203",
     "ID_REGN,ID_REGH,ID_REGA,ID_REGM", 0, "2.00", 8},
    {"TLayOutNFENICMS300", &Criar<TLayOutNFENICMS300>, "TAB_NFENICMSSN300",
     "ID_REGN,ID_REGH,ID_REGA,ID_REGM", 0, "2.00", 2},
    {"TLayOutNFENICMS400", &Criar<TLayOutNFENICMS400>, "TAB_NFENICMSSN400",
     "ID_REGN,ID_REGH,ID_REGA,ID_REGM", 0, "2.00", 2},
    {"TLayOutNFENICMS500", &Criar<TLayOutNFENICMS500>, "TAB_NFENICMSSN500",
     "ID_REGN,ID_REGH,ID_REGA,ID_REGM", 0, "2.00", 4},
    {"TLayOutNFENICMS900", &Criar<TLayOutNFENICMS900>, "TAB_NFENICMSSN900",
     "ID_REGN,ID_REGH,ID_REGA,ID_REGM", 0, "2.00", 15},
    {"TLayOutNFENICMSST", &Criar<TLayOutNFENICMSST>, "TAB_NFENICMSST",
     "ID_REGN,ID_REGH,ID_REGA,ID_REGM", 0, "2.00", 6},
    {"TLayOutNFENICMSInterConsFinal", &Criar<TLayOutNFENICMSInterConsFinal>,
     "TAB_NFENICMSINTERCONSFINAL", "ID_REGN,ID_REGH,ID_REGA,ID_REGM", 8, "", 0},
    {"TLayOutNFEO", &Criar<TLayOutNFEO>, "TAB_NFEO", "ID_REGO,ID_REGH,ID_REGA,ID_REGM", 11, "", 0},
    {"TLayOutNFEP", &Criar<TLayOutNFEP>, "TAB_NFEP", "ID_REGP,ID_REGH,ID_REGA,ID_REGM", 4, "", 0},
    {"TLayOutNFEQ", &Criar<TLayOutNFEQ>, "TAB_NFEQ", "ID_REGQ,ID_REGH,ID_REGA,ID_REGM", 6, "", 0},
    {"TLayOutNFER", &Criar<TLayOutNFER>, "TAB_NFER", "ID_REGR,ID_REGH,ID_REGA,ID_REGM", 5, "", 0},
    {"TLayOutNFES", &Criar<TLayOutNFES>, "TAB_NFES", "ID_REGS,ID_REGH,ID_REGA,ID_REGM", 6, "", 0},
    {"TLayOutNFET", &Criar<TLayOutNFET>, "TAB_NFET", "ID_REGT,ID_REGH,ID_REGA,ID_REGM", 5, "", 0},
    {"TLayOutNFEU", &Criar<TLayOutNFEU>, "TAB_NFEU", "ID_REGU,ID_REGH,ID_REGA,ID_REGM", 4, "2.00",
     2},
    {"TLayOutNFEW", &Criar<TLayOutNFEW>, "TAB_NFEW", "ID_REGW,ID_REGA", 23, "", 0},
    {"TLayOutNFEX", &Criar<TLayOutNFEX>, "TAB_NFEX", "ID_REGX,ID_REGA", 24, "2.00", 5},
    {"TLayOutNFEY", &Criar<TLayOutNFEY>, "TAB_NFEY", "ID_REGY,ID_REGA", 7, "", 0},
    {"TLayOutNFEZ", &Criar<TLayOutNFEZ>, "TAB_NFEZ", "ID_REGZ,ID_REGA", 5, "2.00", 1},
    {"TLayOutNFEZA", &Criar<TLayOutNFEZA>, "TAB_NFEZA", "ID_REGZA,ID_REGA", 2, "", 0},
};

}  // namespace TesteLayoutsNfe
