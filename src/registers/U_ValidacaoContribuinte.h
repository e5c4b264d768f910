#pragma once

// The checks a taxpayer row and a taxpayer history row share: code (CNPJ of the head office),
// name, municipality and the PIS/COFINS indicators, in this order. The incidence decides which
// of the credit method and the cumulative-regime criterion apply; the other one is emptied.

#include <QString>

#include "U_DocumentosFiscais.h"
#include "U_FuncoesBasicas.h"
#include "U_VorstalException.h"

namespace ValidacaoContribuinte {

// The whole number of an indicator code; a code that is not one raises the conversion error.
int Codigo(const QString& Valor);

// Code empty, CPF, CNPJ (14 characters and check digits).
void ValidarCodigo(const QString& Codigo);

// The head office ("/0001"), name, municipality, indicators and SUFRAMA. `TextoRegimeInvalido`
// is the message of an invalid cumulative-regime criterion.
template <class T>
void ValidarDados(T& o, const QString& TextoRegimeInvalido) {
    if (o.cod_fcontribuinte.trimmed().mid(8, 4) != QLatin1String("0001"))
        throw EVorstalAlert(
            QStringLiteral("O CNPJ/CPF do contribuinte não é válido! O CNPJ "
                           "deverá ser XXX.XXX.XXX/0001-XX"));
    if (o.nom_contribuinte.isEmpty())
        throw EVorstalAlert(QStringLiteral("O nome do contribuinte é obrigatório!"));
    if (QString::number(o.cod_fmunicipio).length() != 7)
        throw EVorstalAlert(QStringLiteral("O código do município deve conter 7 dígitos!"));
    if (o.flg_ind_ativ.isEmpty())
        throw EVorstalAlert(QStringLiteral("O Indicador de Atividade é obrigatório!"));
    const int atividade = Codigo(o.flg_ind_ativ);
    if (atividade < 0 || (atividade > 4 && atividade != 9))
        throw EVorstalError(QStringLiteral("Indicador de Atividade inválido!"));
    if (o.flg_inc_trib.isEmpty())
        throw EVorstalAlert(
            QStringLiteral("O Código indicador da incidência tributária é obrigatório!"));
    const int incidencia = Codigo(o.flg_inc_trib);
    if (incidencia < 1 || incidencia > 4)
        throw EVorstalError(QStringLiteral("Código indicador da incidência tributária inválido!"));
    if (incidencia == 1 || incidencia == 3) {
        if (o.flg_apro_cred.isEmpty())
            throw EVorstalAlert(QStringLiteral(
                "O Código indicador do método de apropriação de crédito é obrigatório!"));
        const int metodo = Codigo(o.flg_apro_cred);
        if (metodo != 1 && metodo != 2)
            throw EVorstalError(
                QStringLiteral("O Código indicador do método de apropriação de crédito inválido!"));
    } else {
        o.flg_apro_cred.clear();
    }
    if (incidencia == 2 || incidencia == 3) {
        if (o.flg_reg_cum.isEmpty())
            throw EVorstalAlert(
                QStringLiteral("O Código indicador de Regime Cumulativo é obrigatório!"));
        const int regime = Codigo(o.flg_reg_cum);
        if (regime != 1 && regime != 2 && regime != 9)
            throw EVorstalError(TextoRegimeInvalido);
    } else {
        o.flg_reg_cum.clear();
    }
    const QString suframa = o.num_suframa_contribuinte.trimmed();
    if (!suframa.isEmpty()) {
        const QString digitos = FuncoesBasicas::SomenteNumeros(suframa);
        if (digitos.isEmpty() || !TDocumentosFiscais::ValidarSUFRAMA(digitos))
            throw EVorstalError(QStringLiteral("Inscrição suframa inválida!"));
    }
}

}  // namespace ValidacaoContribuinte
