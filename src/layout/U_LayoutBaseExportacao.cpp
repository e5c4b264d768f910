// Record layouts: a row of any dataset formatted as one line.
#include <algorithm>
#include <cstring>

#include "U_ClientDataSet.h"
#include "U_Formatacao.h"
#include "U_LayoutBase.h"
#include "U_LayoutNumeros.h"
#include "U_VorstalException.h"

namespace {

// The fill of a field, in place: cut to Tamanho, or completed with Caractere on the left ("E")
// or on the right.
void Preencher(QString& Valor, bool Esquerda, QChar Caractere, int Tamanho) {
    if (Tamanho <= 0) {
        Valor.resize(0);
        return;
    }
    const qsizetype atual = Valor.size();
    if (atual >= Tamanho) {
        Valor.truncate(Tamanho);
        return;
    }
    Valor.resize(Tamanho);
    QChar* d = Valor.data();
    if (Esquerda) {
        std::copy_backward(d, d + atual, d + Tamanho);
        std::fill(d, d + (Tamanho - atual), Caractere);
    } else {
        std::fill(d + atual, d + Tamanho, Caractere);
    }
}

// A control character: the C0 range, DEL and the C1 range, the whole of the Unicode category
// Other_Control (a set that never changes), told apart without the category table.
constexpr bool Controle(char16_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// A value holds one line: each run of control characters (line breaks, tabs, the C1 range
// a pasted text may bring) becomes one space, in place.
void UmaLinha(QString& Valor) {
    const auto controle = [](QChar c) { return Controle(c.unicode()); };
    if (std::none_of(Valor.cbegin(), Valor.cend(), controle))
        return;
    QString limpo;
    limpo.reserve(Valor.size());
    bool emControle = false;
    for (const QChar c : std::as_const(Valor)) {
        if (controle(c)) {
            if (!emControle)
                limpo += u' ';
            emControle = true;
        } else {
            limpo += c;
            emControle = false;
        }
    }
    Valor = limpo;
}

// The value without the blanks (and other spaces) at its ends, in place.
void Aparar(QString& Valor) {
    if (!Valor.isEmpty() && (Valor.front().isSpace() || Valor.back().isSpace()))
        Valor = Valor.trimmed();
}

// A value of zeros only.
bool SoZeros(const QString& Valor) {
    return !Valor.isEmpty() &&
           std::all_of(Valor.cbegin(), Valor.cend(), [](QChar c) { return c == u'0'; });
}

}  // namespace

QString TLayoutBase::Exportarlinha(TClientDataSet* DataSet) {
    if (FCacheDataSet != DataSet || FCacheColunas.size() != FDefinicoes.size()) {
        FCacheDataSet = DataSet;
        FCacheColunas.assign(FDefinicoes.size(), -1);
    }
    const bool delimitado =
        !FTipoSeparadorCampos.isEmpty() && FTipoSeparadorCampos != QLatin1String(" ");
    const QChar separador = delimitado ? FTipoSeparadorCampos[0] : QChar();
    // The start mark is written only together with an end mark.
    const bool marcas = !FTipoFinalizadorLinha.isEmpty();
    // The line is written in place into memory of the longest line so far, grown when needed.
    QString linha(std::max<qsizetype>(FTamanhoLinha, 64), Qt::Uninitialized);
    QChar* destino = linha.data();
    qsizetype usado = 0;
    const auto garantir = [&](qsizetype Mais) {
        if (usado + Mais <= linha.size())
            return;
        linha.resize(std::max(linha.size() * 2, usado + Mais));
        destino = linha.data();
    };
    const auto anexar = [&](const QString& Texto) {
        garantir(Texto.size());
        std::copy(Texto.cbegin(), Texto.cend(), destino + usado);
        usado += Texto.size();
    };
    if (marcas)
        anexar(FTipoInicializadorLinha);
    // The cells of the current row, read in place: only when they are those its fields read.
    const QVariant* celulas = nullptr;
    if (DataSet && DataSet->State() == dsBrowse && DataSet->FieldCount() > 0) {
        celulas = DataSet->CelulasCarga(DataSet->LinhaAtualVisao());
        if (celulas && &DataSet->Fields(0)->Value() != celulas)
            celulas = nullptr;
    }
    bool primeiro = true;
    for (std::size_t i = 0; i < FDefinicoes.size(); ++i) {
        const TDefinicao& d = FDefinicoes[i];
        // Numbers and dates are written into a buffer kept from value to value; texts share
        // the row's.
        QString texto;
        QString& v = ValorExportacao(DataSet, celulas, d, int(i), FValorCampo, texto);
        // A number or a date written here holds no control character.
        if (&v != &FValorCampo)
            UmaLinha(v);
        if (d.Escrita.Aparar)
            Aparar(v);
        if (d.Escrita.ZeroAusente && SoZeros(v))
            v.resize(0);
        if (!v.isEmpty()) {
            if (d.FormataNaExportacao)
                FormatarCampoExportacao(d.Nome, v);
        } else if (!d.ValorPadrao.isEmpty()) {
            v = d.ValorPadrao;
        } else if (d.FormataNaExportacao) {
            FormatarCampoExportacao(d.Nome, v);
        }
        if (!d.CaracPreenc.isNull() &&
            (v.isEmpty() ? d.Escrita.PreencherVazio : d.Escrita.PreencherValor))
            Preencher(v, d.Orientacao == u'E', d.CaracPreenc, d.Tamanho);
        if (d.FormataNaExportacao)
            FormatarCampoExportacao(d.Nome, v);
        if (d.Escrita.Aparar)
            Aparar(v);
        if (d.SomenteDataSet || d.Tipo == tclCampoDataSet)
            continue;
        if (!delimitado) {
            anexar(v);
        } else {
            // A separator inside the value is written as a blank.
            garantir(v.size() + 1);
            if (!primeiro)
                destino[usado++] = separador;
            for (const QChar c : std::as_const(v))
                destino[usado++] = c == separador ? QChar(u' ') : c;
        }
        primeiro = false;
    }
    if (marcas)
        anexar(FTipoFinalizadorLinha);
    linha.resize(usado);
    FTamanhoLinha = std::max<qsizetype>(FTamanhoLinha, usado + 2);
    RodarEventos();
    return linha;
}

QString& TLayoutBase::ValorExportacao(TClientDataSet* DataSet, const QVariant* Linha,
                                      const TDefinicao& d, int Indice, QString& Numero,
                                      QString& Texto) {
    if (d.Tipo == tclCampoDataSet)
        return Texto;
    if (d.Tipo == tclValorFixo) {
        Texto = d.ValorPadrao;
        return Texto;
    }
    try {
        // The column of the definition, found once per dataset and checked by name.
        int& coluna = FCacheColunas[std::size_t(Indice)];
        TField* campo = nullptr;
        if (DataSet && coluna >= 0 && coluna < DataSet->FieldCount()) {
            campo = DataSet->Fields(coluna);
            // Asked for every value of every line: the usual case, the very name, compared in
            // place.
            const QString& nome = campo->FieldName();
            const bool mesmoNome = nome.size() == d.Nome.size() &&
                                   std::memcmp(nome.constData(), d.Nome.constData(),
                                               std::size_t(nome.size()) * sizeof(QChar)) == 0;
            if (!mesmoNome && nome.compare(d.Nome, Qt::CaseInsensitive) != 0)
                campo = nullptr;
        }
        if (!campo && DataSet) {
            campo = DataSet->FindField(d.Nome);
            coluna = campo ? campo->Index() : -1;
        }
        if (!campo)
            throw EVorstalError(d.Nome);
        const QVariant& valor = Linha ? Linha[coluna] : campo->Value();
        switch (campo->DataType()) {
            case ftDate:
                LayoutNumeros::EscreverData(Numero, valor.toDate());
                return Numero;
            case ftDateTime: {
                if (!valor.isValid())
                    return Texto;
                const QDateTime dt = campo->AsDateTime();
                Texto = dt.time() == QTime(0, 0) ? DateToStr(dt.date()) : DateTimeToStr(dt);
                return Texto;
            }
            case ftFloat:
            case ftCurrency: {
                const bool moeda = campo->DataType() == ftCurrency;
                if (d.Tipo != tclCurrency) {
                    if (!valor.isValid())
                        return Texto;
                    QString& escrito = moeda ? Texto : Numero;
                    if (moeda)
                        Texto = valor.value<Currency>().ToString();
                    else
                        LayoutNumeros::EscreverFloat(Numero, valor.toDouble());
                    if (d.Escrita.DecimaisDeclarados && d.Tipo == tclDouble)
                        LayoutNumeros::CompletarDecimais(escrito, d.Decimal);
                    return escrito;
                }
                if (!valor.isValid()) {
                    if (FTipoSeparadorCampos.size() != 1 || FTipoSeparadorCampos[0] != u'|')
                        Texto = QStringLiteral("0,00");
                    return Texto;
                }
                const Currency c =
                    moeda ? valor.value<Currency>() : Currency::FromDouble(valor.toDouble());
                LayoutNumeros::EscreverMoeda(Numero, c, d.Decimal);
                return Numero;
            }
            case ftString:
            case ftMemo:
                // The text as stored, shared (no conversion asked of the variant); a null is
                // the empty text.
                if (!valor.isValid())
                    return Texto;
                Texto = valor.typeId() == QMetaType::QString
                            ? *static_cast<const QString*>(valor.constData())
                            : valor.toString();
                return Texto;
            case ftSmallint:
            case ftInteger:
            case ftWord:
            case ftLargeint:
                if (!valor.isValid())
                    return Texto;
                LayoutNumeros::EscreverInteiro(Numero, valor.toLongLong());
                return Numero;
            default:
                Texto = campo->AsString();
                return Texto;
        }
    } catch (const std::exception&) {
        GravarLog(tlErro,
                  QStringLiteral("[Campo \"") + d.Nome + QStringLiteral("\"] Não encontrado"),
                  true);
        Texto = d.ValorPadrao;
        return Texto;
    }
}
