#pragma once

#include <QString>
#include <initializer_list>

#include "U_LayoutBase.h"

// What the record layouts of the ECF day file (Ato COTEPE/ICMS 17/04) share: fixed width (no
// separator, no line marks), every field mandatory, without decimals and without fill, and the
// conversions their hooks make on the digits, never through a binary float.
class TLayOutNFP : public TLayoutBase {
    Q_OBJECT
  public:
    explicit TLayOutNFP(QObject* parent = nullptr);

    // "AAAAMMDD" as "DD/MM/AAAA" (characters moved, nothing checked); blank stays empty.
    static QString DataDoArquivo(const QString& Valor);
    // Digits with two implied decimals written with exactly two decimals, a decimal comma and no
    // grouping ("00000001234567" -> "12345,67"); blank gives "0,00". Raises on a non-number.
    static QString ValorTexto(const QString& Valor);
    // Digits shifted Decimais places, in the shortest form ("0001500", 3 -> "1,5").
    static QString ValorImplicito(const QString& Valor, int Decimais);

  protected:
    struct TCampoNFP {
        const char* Nome;
        TTipoCampoLayout Tipo;
        int Tamanho;
        int Inicio;
        const char* Descricao;
        bool PreencheEsquerda;
    };
    // The record type field, then the given fields, numbered in order.
    void AdicionarCamposNFP(const QString& Registro, std::initializer_list<TCampoNFP> Campos);
};
