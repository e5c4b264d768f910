/*
 * Gives the fixed-width layouts their common set-up, text conversions and field registration. A
 * derived layout registers its columns with AdicionarCamposNFP and calls the conversions from its
 * import hook.
 */
#include "U_LayOutNFP.h"

#include "U_LayoutNumeros.h"

TLayOutNFP::TLayOutNFP(QObject* parent) : TLayoutBase(parent) {
    SetTipoSeparadorCampos(QString());
    SetTipoInicializadorLinha(QString());
    SetTipoFinalizadorLinha(QString());
}

QString TLayOutNFP::DataDoArquivo(const QString& Valor) {
    if (Valor.trimmed().isEmpty())
        return QString();  // no date: the column stays empty
    return Valor.mid(6, 2) + QLatin1Char('/') + Valor.mid(4, 2) + QLatin1Char('/') +
           Valor.mid(0, 4);
}

QString TLayOutNFP::ValorTexto(const QString& Valor) {
    // The shift works on the text and the result is parsed as Currency, so no cent is lost to
    // rounding in a double.
    const QString valor = LayoutNumeros::DeslocarDecimais(Valor, 2);
    return LayoutNumeros::FormatarMoeda(Currency::FromString(valor), 2);
}

QString TLayOutNFP::ValorImplicito(const QString& Valor, int Decimais) {
    return LayoutNumeros::DeslocarDecimais(Valor, Decimais);
}

void TLayOutNFP::AdicionarCamposNFP(const QString& Registro,
                                    std::initializer_list<TCampoNFP> Campos) {
    AdicionarCampo(1, QStringLiteral("REG"),
                   QStringLiteral("Texto fixo contendo \"") + Registro + QLatin1Char('"'),
                   tclString, 3, 0, 1, 3, Registro, true, QString(), opDireita, false);
    // REG takes index 1, so the first listed field gets 2. The end column is inclusive: start 4
    // with size 20 ends at 23.
    int idx = 1;
    for (const TCampoNFP& c : Campos) {
        ++idx;
        AdicionarCampo(idx, QString::fromLatin1(c.Nome), QString::fromUtf8(c.Descricao), c.Tipo,
                       c.Tamanho, 0, c.Inicio, c.Inicio + c.Tamanho - 1, QString(), true, QString(),
                       c.PreencheEsquerda ? opEsquerda : opDireita, false);
    }
}
