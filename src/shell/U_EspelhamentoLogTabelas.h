#pragma once

// The tables that have an integration-log mirror, in the order of every walk over them: the
// source table, the record code of its log groups (the import layout) and their description.
namespace EspelhamentoLogTabelas {

struct TTabelaLog {
    const char* Origem;
    int Registro;
    const char* Descricao;  // UTF-8
};

inline constexpr TTabelaLog Tabelas[] = {
    {"TAB_FUNIDADE", 101, "Unidades de Medida"},
    {"TAB_FESTABELECIMENTO", 201, "Estabelecimentos"},
    {"TAB_FPARTICIPANTE", 301, "Participantes"},
    {"TAB_FPRODUTO", 401, "Produtos"},
    {"TAB_FGTIN", 402, "GTIN"},
    {"TAB_FDOCTO_FISCAL", 501, "Documentos Fiscais"},
    {"TAB_FDOCTO_FISCAL_ITEM", 601, "Itens Documentos Fiscais"},
    {"TAB_FREDUCAOZ_OLD", 701, "Reducao Z"},
    {"TAB_FMOVTO_ECF", 801, "Movimento ECF"},
    {"TAB_FDOCTO_FISCAL_IMP", 901, "Compl. Importação"},
    {"TAB_FDOCTO_EX", 1001, "Demais Doctos"},
    {"TAB_FDOCTO_EX_ITEM", 1101, "Itens Demais Doctos"},
    {"TAB_FINVENTARIO", 5001, "Inventário"},
    {"TAB_CONTA_CONTABIL", 1000, "Conta Contábil"},
};

}  // namespace EspelhamentoLogTabelas
