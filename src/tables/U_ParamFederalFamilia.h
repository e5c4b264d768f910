#pragma once

#include <QString>

struct QMetaObject;

// The three code lists of a federal tax parameter row: the CFOPs of returns, the CFOPs of sales
// and the service types.
enum TTipoListaParamFederal { tlDevolucao = 0, tlVenda = 1, tlServico = 2 };
constexpr int kNumListasParamFederal = 3;

// One code list of a family: its child class, table, code column (text CFOPs in the return and
// sale lists, an integer service-type code in the service list) and the header's list property.
struct TListaParamFederal {
    const QMetaObject* Classe = nullptr;
    QString Tabela;
    QString CampoCodigo;
    QString Propriedade;
};

// What tells one federal tax's parameter family (PIS, COFINS, IRPJ, CSLL, INSS) from another:
// every name, as the statements and windows spell it. The classes of the five families are one
// implementation (TParamFederal, TParamFederalItem) reading it.
struct TFamiliaParamFederal {
    QString Imposto;  // "PIS"
    const QMetaObject* Classe = nullptr;
    QString Tabela;         // "tab_param_pis"
    QString CampoAliquota;  // "alq_pis"
    QString CampoBase;      // "percentual_base_pis"
    QString DescAliquota;   // "Aliquota PIS"
    QString DescBase;       // "Base PIS"
    TListaParamFederal Listas[kNumListasParamFederal];
};
