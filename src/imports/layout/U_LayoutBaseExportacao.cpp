// Record layouts: a row of any dataset formatted as one line.
#include <algorithm>

#include "U_ClientDataSet.h"
#include "U_Formatacao.h"
#include "U_LayoutBase.h"
#include "U_LayoutNumeros.h"
#include "U_VorstalException.h"

// Builds the line by walking FDefinicoes in order: ValorExportacao reads each value, the default
// fills an empty one, then come padding and the FormatarCampoExportacao hook. RodarEventos runs
// once per line, after all its fields.
QString TLayoutBase::Exportarlinha(TClientDataSet* DataSet) {
    // A cached column of -1 means not looked up yet. The cache needs one slot per definition,
    // because ValorExportacao indexes it without a bounds check.
    if (FCacheDataSet != DataSet || FCacheColunas.size() != FDefinicoes.size()) {
        FCacheDataSet = DataSet;
        FCacheColunas.assign(FDefinicoes.size(), -1);
    }
    // An empty or single-space separator means fixed positions: values are joined with nothing
    // between them. Otherwise only the first character of the separator is used.
    const bool delimitado =
        !FTipoSeparadorCampos.isEmpty() && FTipoSeparadorCampos != QLatin1String(" ");
    const QChar separador = delimitado ? FTipoSeparadorCampos[0] : QChar();
    QString linha;
    linha.reserve(FTamanhoLinha);
    bool primeiro = true;
    for (std::size_t i = 0; i < FDefinicoes.size(); ++i) {
        const TDefinicao& d = FDefinicoes[i];
        QString v = ValorExportacao(DataSet, d, int(i));
        // The hook sees a value before and after padding, so its effect must bear being applied
        // twice. A default that replaces an empty value skips this first call and meets the hook
        // only once padded.
        if (!v.isEmpty())
            FormatarCampoExportacao(d.Nome, v);
        else if (!d.ValorPadrao.isEmpty())
            v = d.ValorPadrao;
        else
            FormatarCampoExportacao(d.Nome, v);
        if (!d.CaracPreenc.isNull())
            v = FuncoesBasicas::PreencheCaractere(
                v, d.Orientacao == u'E' ? QChar(u'E') : QChar(u'D'), d.CaracPreenc, d.Tamanho);
        FormatarCampoExportacao(d.Nome, v);
        // These fields still go through the hook above, but add neither text nor separator to the
        // line.
        if (d.SomenteDataSet || d.Tipo == tclCampoDataSet)
            continue;
        if (delimitado) {
            // A separator inside a value would shift the later fields, so it becomes a space.
            if (v.contains(separador))
                v.replace(separador, u' ');
            // The flag, not an empty linha, marks the first field: the values "" and "A" with "|"
            // must give "|A".
            if (!primeiro)
                linha += separador;
        }
        linha += v;
        primeiro = false;
    }
    FTamanhoLinha = std::max<qsizetype>(FTamanhoLinha, linha.size() + 2);
    RodarEventos();
    // The start mark is written only together with an end mark.
    if (!FTipoFinalizadorLinha.isEmpty())
        return FTipoInicializadorLinha + linha + FTipoFinalizadorLinha;
    return linha;
}

QString TLayoutBase::ValorExportacao(TClientDataSet* DataSet, const TDefinicao& d, int Indice) {
    if (d.Tipo == tclCampoDataSet)
        return QString();
    if (d.Tipo == tclValorFixo)
        return d.ValorPadrao;
    try {
        // The column of the definition, found once per dataset and checked by name.
        int& coluna = FCacheColunas[std::size_t(Indice)];
        // campo stays null when the cached column is out of range or now bears another name, which
        // forces a new search by name.
        TField* campo = nullptr;
        if (DataSet && coluna >= 0 && coluna < DataSet->FieldCount()) {
            campo = DataSet->Fields(coluna);
            if (campo->FieldName().compare(d.Nome, Qt::CaseInsensitive) != 0)
                campo = nullptr;
        }
        if (!campo && DataSet) {
            campo = DataSet->FindField(d.Nome);
            coluna = campo ? campo->Index() : -1;
        }
        // Covers a missing column and a null DataSet alike; the catch below logs it and the
        // default takes the value's place.
        if (!campo)
            throw EVorstalError(d.Nome);
        const QVariant& valor = campo->Value();
        switch (campo->DataType()) {
            case ftDate:
                return LayoutNumeros::TextoData(valor.toDate());
            case ftDateTime: {
                if (campo->IsNull())
                    return QString();
                // A time of exactly midnight is written as the date alone.
                const QDateTime dt = campo->AsDateTime();
                return dt.time() == QTime(0, 0) ? DateToStr(dt.date()) : DateTimeToStr(dt);
            }
            case ftFloat:
            case ftCurrency: {
                const bool moeda = campo->DataType() == ftCurrency;
                if (d.Tipo != tclCurrency) {
                    if (campo->IsNull())
                        return QString();
                    return moeda ? valor.value<Currency>().ToString()
                                 : FloatToStr(valor.toDouble());
                }
                // A null amount is left empty in "|" layouts and is "0,00" in the others, whatever
                // d.Decimal says.
                if (campo->IsNull())
                    return FTipoSeparadorCampos == QLatin1String("|") ? QString()
                                                                      : QStringLiteral("0,00");
                const Currency c =
                    moeda ? valor.value<Currency>() : Currency::FromDouble(valor.toDouble());
                return LayoutNumeros::FormatarMoeda(c, d.Decimal);
            }
            case ftString:
            case ftMemo:
                return valor.toString();
            case ftSmallint:
            case ftInteger:
            case ftWord:
            case ftLargeint:
                // The null test comes first because a null variant would convert to 0.
                return campo->IsNull() ? QString() : QString::number(valor.toLongLong());
            default:
                return campo->AsString();
        }
    } catch (const std::exception&) {
        GravarLog(tlErro,
                  QStringLiteral("[Campo \"") + d.Nome + QStringLiteral("\"] Não encontrado"),
                  true);
        return d.ValorPadrao;
    }
}
