#pragma once

#include <QString>

class QDate;

// Checks and masks of the identifiers Brazilian fiscal data is full of: CNPJ, CPF, state
// registration, SUFRAMA, GTIN, e-mail address, the modulus-11 digit and the NF-e access key, the
// IBGE state codes and the edit masks of CEP, CNPJ/CPF and telephone fields. Class operations only;
// `FuncoesBasicas` offers them as its own.
//
// The digit checks (CNPJ, CPF, SUFRAMA, GTIN) expect digits: any other character where a digit is
// read raises EVorstalError ("'A' não é um valor inteiro válido"). Callers strip punctuation
// first. `Modulo11` answers "X" instead, and the state registration check answers false.
class TDocumentosFiscais {
  public:
    // Exactly 14 characters whose two last are the CNPJ check digits of the first twelve ("/", "-"
    // and "." among the first twelve are skipped).
    static bool ValidarCNPJ(const QString& xCNPJ);
    // The two CNPJ check digits of the first twelve characters of `Base` ("/", "-" and "." among
    // them are skipped): "81" for "112223330001".
    static QString DigitosCNPJ(const QString& Base);
    // Exactly 11 characters whose two last are the CPF check digits of the first nine. Repeated
    // digits ("11111111111") are not refused.
    static bool ValidarCPF(const QString& num);
    // `Tipo` is the UF ("SP") or its IBGE code ("35"). An unknown state is invalid.
    static bool ValidaInscricaoEstadual(const QString& Inscricao, const QString& Tipo);
    // The registration laid out in its state's display mask; for a state without a mask, its
    // first four characters.
    static QString PegaMascaraIE(const QString& Inscricao, const QString& Estado);
    // Nine characters, the last the modulus-11 digit of the first eight (weights 9 down to 2).
    static bool ValidarSUFRAMA(const QString& xSUFRAMA);
    // A blank registration is valid; else nine characters whose last is the sum of the first eight
    // weighted 2 up to 9, modulo 11.
    static bool ValidaSUFRAMA(const QString& sSuframa);
    // GTIN check digit (GS1 modulus 10) of a code left-padded with "0" to 13 characters; a body of
    // zeros only is invalid.
    static bool ValidaEAN(const QString& CodigoBarras);
    // A bar code that names no product: blank, zeros only, or "SEM GTIN" (any case, with blanks
    // around), as the NF-e and the EFD files write it.
    static bool SemCodigoBarras(const QString& CodigoBarras);
    // The code completed with its GTIN check digit: a code shorter than 13 characters is taken as
    // the body without its digit, a longer one loses its last character; the result has at least
    // 13 characters. A body of zeros only gets "0", which `ValidaEAN` still refuses.
    static QString RetornarDigitoEAN(const QString& CodigoBarras);
    // The form of an e-mail address; an empty address is valid.
    static bool ValidaEMail(const QString& EMailIn);
    // The modulus-11 digit of `Numero` (weights 2 to 9 from the right, cycling), one character;
    // "X" when `Numero` holds anything but digits.
    static QString Modulo11(const QString& Numero);
    // A 44-digit NF-e access key of layout 1.10 with a random numeric code.
    static QString MontaChaveAcessoNFe_v110(qint64 codUF, const QDate& dtEmissao,
                                            const QString& cnpj, qint64 Modelo, qint64 Serie,
                                            qint64 NumeroNF);
    // The UF abbreviation of an IBGE state code; empty for an unlisted code.
    static QString IBGEtoUF(qint64 CodIBGE);
    static QString RetornarMascaraCEPValido();
    // The CPF edit mask when `cpf`, else the CNPJ mask.
    static QString RetornarMascaraCNPJCPFValido(bool cpf);
    static QString RetornarMascaraTelefoneFaxValido();
};
