// Record layouts: a line parsed into a row (delimited or fixed width) and rows copied in.
#include "U_CaracteresControle.h"
#include "U_ClientDataSet.h"
#include "U_Formatacao.h"
#include "U_GrupoGravacao.h"
#include "U_LayoutBase.h"
#include "U_LayoutNumeros.h"
#include "U_ValorForaDaColuna.h"
#include "U_VorstalException.h"

#include <utility>

namespace {

[[noreturn]] void ErroNumero(const QString& valor, const QString& campo) {
    throw EVorstalError(
        QStringLiteral("'%1' não é um número válido para o campo '%2'").arg(valor, campo));
}

// A value with a control character the server cannot store, or that no text file of a layout
// holds, is refused naming its field.
void ConferirCaracteres(const QString& valor, const QString& campo) {
    if (const qsizetype i = CaracteresControle::PrimeiroControle(valor); i >= 0)
        throw EVorstalError(CaracteresControle::MensagemCampo(campo, valor[i]));
}

// A line with more values than the layout has fields, named as every refusal names its line.
QString MensagemLayoutDiferente(int NumLinha) {
    return QStringLiteral(
               "Linha %1: O Arquivo de Integração não Corresponde ao Layout desta "
               "Versão de Software.")
        .arg(NumLinha);
}

bool EhNumerico(TTipoCampoLayout t) {
    return t == tclCurrency || t == tclDouble;
}

}  // namespace

void TLayoutBase::ImportarLinha(const QString& Valor, int NumLinha) {
    // The system's decimal separator: the fixed Brazilian form, whatever the locale.
    SeparadorDecimal = QStringLiteral(",");
    if (FTipoSeparadorCampos.isEmpty()) {
        ImportarLinhaPosicional(Valor, true, true);
    } else {
        const bool agrupada = FClasseObjeto && !FGravarLote;
        TGrupoGravacao& g = *FGrupo;
        if (agrupada && g.Perdido)
            RepetirLinhasPerdidas();
        if (agrupada)
            g.Pendentes.push_back({this, Valor, NumLinha});
        try {
            ImportarLinhaDelimitada(Valor, NumLinha);
        } catch (...) {
            // A line that raised is not pending: the caller's retry brings it again.
            if (agrupada && !g.Pendentes.empty() && g.Pendentes.back().Layout == this &&
                g.Pendentes.back().NumLinha == NumLinha && g.Pendentes.back().Linha == Valor)
                g.Pendentes.pop_back();
            throw;
        }
    }
    RodarEventos();
}

void TLayoutBase::RepetirLinhasPerdidas() {
    // The server lost the open group with its transaction: its lines, of whichever layout of
    // the group, go in again in the order they were read, before this one.
    TGrupoGravacao& g = *FGrupo;
    g.Perdido = false;
    std::vector<TGrupoGravacao::TPendente> perdidas;
    perdidas.swap(g.Pendentes);
    std::size_t k = 0;
    try {
        for (; k < perdidas.size(); ++k) {
            g.Pendentes.push_back(perdidas[k]);
            perdidas[k].Layout->ImportarLinhaDelimitada(perdidas[k].Linha, perdidas[k].NumLinha);
        }
    } catch (...) {
        // What was not stored again stays pending for the next attempt.
        for (std::size_t j = k + 1; j < perdidas.size(); ++j)
            g.Pendentes.push_back(perdidas[j]);
        g.Perdido = true;
        throw;
    }
}

void TLayoutBase::ImportarLinhaDelimitada(const QString& Valor, int NumLinha) {
    FForaDoCampo.clear();
    QStringList valores;
    valores.reserve(FDataSetDados->FieldCount() + 1);  // one allocation for the line's values
    Split(FTipoSeparadorCampos, Valor, valores);
    TClientDataSet& ds = *FDataSetDados;
    const int colunas = ds.FieldCount();
    if (valores.size() > colunas)
        throw EVorstalErrorIntegration(MensagemLayoutDiferente(NumLinha));
    ds.Append();
    try {
        for (int i = 0; i < colunas; ++i) {
            const TDefinicao& d = FDefinicoes[std::size_t(i)];
            if (d.Tipo == tclCampoDataSet)
                continue;  // the column stays empty; its position in the line is skipped
            TField* campo = ds.Fields(i);
            const bool presente = i < valores.size();
            QString v = presente ? valores[i] : QString();
            ConferirCaracteres(v, d.Nome);
            TValorConvertido conv;
            if (presente && EhNumerico(d.Tipo)) {
                if (v.isEmpty()) {
                    conv.Valido = true;
                    conv.Texto = QStringLiteral("0");
                } else {
                    try {
                        conv.Valor = Currency::FromString(v);
                        // A value already in its shortest form keeps its text.
                        conv.Texto = LayoutNumeros::FormaCurta(v) ? v : conv.Valor.ToString();
                        conv.Valido = true;
                    } catch (const EVorstalException&) {
                        double grande = 0;
                        // A magnitude past the four-decimal range keeps its value.
                        if (d.Tipo != tclDouble || !TryStrToFloat(v.trimmed(), grande))
                            ErroNumero(v, d.Nome);
                        conv.Texto = FloatToStr(grande);
                    }
                }
                v = conv.Texto;
            }
            if (v.isEmpty() && !d.ValorPadrao.isEmpty()) {
                v = d.ValorPadraoNumero;
                conv.Valido = false;
                FormatarCampoImportacao(d.Nome, v, d.Tipo);
            } else if (v.isEmpty() && (d.Tipo == tclInteger || campo->IsInteger())) {
                v = QStringLiteral("0");
            } else {
                FormatarCampoImportacao(campo->FieldName(), v, d.Tipo);
            }
            ArmazenarValor(campo, d, v, conv);
        }
        ds.Post();
    } catch (...) {
        ds.Cancel();
        throw;
    }
    if (FClasseObjeto)
        GravarLinha(NumLinha);
}

void TLayoutBase::ImportarLinhaPosicional(const QString& Valor, bool Especiais, bool Implicitos) {
    FForaDoCampo.clear();
    TClientDataSet& ds = *FDataSetDados;
    ds.Append();
    try {
        qint64 indicador = 0;
        for (const TDefinicao& d : FDefinicoes) {
            if (d.Tipo == tclCampoDataSet)
                continue;
            const qsizetype inicio = d.PosIni > 0 ? d.PosIni - 1 : 0;
            QString v = Valor.mid(inicio, d.Tamanho);
            ConferirCaracteres(v, d.Nome);
            if (d.Tipo == tclInteger || EhNumerico(d.Tipo)) {
                v = v.trimmed();
                if (EhNumerico(d.Tipo) && Implicitos) {
                    try {
                        v = formatarLayoutDec(v, d.Decimal);
                    } catch (const EVorstalException&) {
                        ErroNumero(v, d.Nome);
                    }
                }
            }
            if (v.trimmed().isEmpty() && !d.ValorPadrao.isEmpty())
                v = d.ValorPadraoNumero;
            if (Especiais) {
                if (d.Tomador == TDefinicao::tdIndicador) {
                    bool ok = false;
                    indicador = v.trimmed().toLongLong(&ok);
                    if (!ok)
                        throw EVorstalError(
                            QStringLiteral("'%1' não é um valor inteiro válido para o campo '%2'")
                                .arg(v, d.Nome));
                } else if (d.Tomador == TDefinicao::tdCnpj && indicador == 1) {
                    v = v.mid(3, 11);  // the CPF inside the 14-character field
                }
            }
            try {
                FormatarCampoImportacao(d.Nome, v, d.Tipo);
            } catch (const EVorstalException& e) {
                // A value the layout's hook refuses is named by its field.
                if (e.Message.contains(QLatin1Char('\'') + d.Nome + QLatin1Char('\'')))
                    throw;
                throw EVorstalError(QStringLiteral("Campo '%1': %2").arg(d.Nome, e.Message),
                                    e.Message2);
            }
            if (d.Idx < 1 || d.Idx > ds.FieldCount())
                throw EVorstalError(
                    QStringLiteral("[TLayOutBase] O campo '%1' tem o número %2, fora das "
                                   "colunas do layout.")
                        .arg(d.Nome)
                        .arg(d.Idx));
            ArmazenarValor(ds.Fields(d.Idx - 1), d, v, TValorConvertido());
        }
        ds.Post();
    } catch (...) {
        ds.Cancel();
        throw;
    }
}

void TLayoutBase::ArmazenarValor(TField* Campo, const TDefinicao& d, const QString& Valor,
                                 const TValorConvertido& Convertido) {
    if (Valor.isEmpty())
        return;  // the column stays empty
    const bool mesmo = Convertido.Valido && Valor == Convertido.Texto;
    switch (Campo->DataType()) {
        case ftCurrency:
            if (mesmo)
                Campo->SetAsCurrency(Convertido.Valor);
            else
                Campo->SetAsString(Valor);
            break;
        case ftFloat:
            if (mesmo) {
                Campo->SetAsFloat(Convertido.Valor.ToDouble());
            } else {
                try {
                    Campo->SetAsFloat(LayoutNumeros::LerDouble(Valor));
                } catch (const EVorstalException&) {
                    ErroNumero(Valor, d.Nome);
                }
            }
            break;
        case ftLargeint: {
            bool ok = false;
            const qint64 n = Valor.toLongLong(&ok);
            if (ok)
                Campo->SetAsInteger(n);
            else
                Campo->SetAsString(Valor);
            break;
        }
        case ftDate: {
            // The layout's dd/mm/yyyy read straight; anything else is read (or refused) by the
            // field as before.
            const QDate data = LayoutNumeros::LerDataCompleta(Valor);
            if (data.isValid())
                Campo->SetAsDate(data);
            else
                Campo->SetAsString(Valor);
            break;
        }
        default:
            // The field would keep its first characters only: the line is refused when stored.
            if (Campo->DataType() == ftString && Campo->Size() > 0 &&
                ValorForaDaColuna::TamanhoTexto(Valor) > Campo->Size() && FForaDoCampo.isEmpty())
                FForaDoCampo = ValorForaDaColuna::MensagemTexto(d.Nome, Valor, Campo->Size());
            Campo->SetAsString(Valor);
            break;
    }
}

void TLayoutBase::ImportarLinhaToDateSetInterno(const QString& Valor, int NumLinha) {
    FForaDoCampo.clear();
    if (FTipoSeparadorCampos.isEmpty()) {
        ImportarLinhaPosicional(Valor, false, false);
        RodarEventos();
        return;
    }
    QStringList valores;
    Split(FTipoSeparadorCampos, Valor, valores);
    TClientDataSet& ds = *FDataSetDados;
    if (valores.size() > ds.FieldCount())
        throw EVorstalErrorIntegration(MensagemLayoutDiferente(NumLinha));
    ds.Append();
    try {
        for (int i = 0; i < valores.size(); ++i) {
            const TDefinicao& d = FDefinicoes[std::size_t(i)];
            if (d.Tipo == tclCampoDataSet)
                continue;
            TField* campo = ds.Fields(i);
            QString v = valores[i];
            ConferirCaracteres(v, d.Nome);
            if (EhNumerico(d.Tipo))
                v = formatarLayoutDec(FuncoesBasicas::SomenteNumeros(v), d.Decimal);
            if (v.isEmpty() && !d.ValorPadrao.isEmpty()) {
                v = d.ValorPadraoNumero;
                FormatarCampoImportacao(d.Nome, v, d.Tipo);
            } else {
                FormatarCampoImportacao(campo->FieldName(), v, d.Tipo);
            }
            ArmazenarValor(campo, d, v, TValorConvertido());
        }
        ds.Post();
    } catch (...) {
        ds.Cancel();
        throw;
    }
    RodarEventos();
}

void TLayoutBase::ImportarDataSet(TClientDataSet* DataSet, bool SomenteRegSel) {
    if (!DataSet)
        return;
    // The columns of each definition, found once for every row copied.
    struct TCopia {
        const TDefinicao* Definicao;
        TField* Destino;
        const TField* Origem;
    };
    TClientDataSet& ds = *FDataSetDados;
    std::vector<TCopia> copias;
    copias.reserve(FDefinicoes.size());
    for (const TDefinicao& d : FDefinicoes)
        if (TField* destino = ds.FindField(d.Nome))
            copias.push_back({&d, destino, DataSet->FindField(d.Nome)});
    auto copiar = [this, &ds, &copias]() {
        ds.Append();
        try {
            for (const TCopia& c : copias) {
                if (c.Origem != nullptr) {
                    c.Destino->SetValue(c.Origem->Value());
                    continue;
                }
                if (!c.Definicao->ValorPadrao.isEmpty())
                    ArmazenarValor(c.Destino, *c.Definicao, c.Definicao->ValorPadraoNumero,
                                   TValorConvertido());
                AvisarCampoAusente(c.Definicao->Nome);
            }
            ds.Post();
        } catch (...) {
            ds.Cancel();
            throw;
        }
    };
    if (SomenteRegSel) {
        copiar();
        return;
    }
    for (DataSet->First(); !DataSet->Eof(); DataSet->Next())
        copiar();
}

namespace {

// Whether every value of the field Origem is already what the field Destino stores (what its
// conversion would give back): the same kind and size, integers of any size, or texts that fit.
bool JaNoTipo(const TField& Origem, const TField& Destino) {
    if (Origem.IsInteger() && Destino.IsInteger())
        return true;
    if (Origem.DataType() != Destino.DataType())
        return false;
    if (Origem.Size() == Destino.Size())
        return true;
    return Origem.DataType() == ftString && Destino.Size() > 0 && Origem.Size() > 0 &&
           Origem.Size() <= Destino.Size();
}

// Whether a cell of a text column is already what a text field of size Limite (0: any; -1: not
// a text field) stores: null, or a text that fits and is not empty.
bool CabeNoTexto(const QVariant& Valor, int Limite) {
    if (Limite < 0)
        return false;
    if (!Valor.isValid())
        return true;
    if (Valor.typeId() != QMetaType::QString)
        return false;
    const qsizetype tamanho = static_cast<const QString*>(Valor.constData())->size();
    return tamanho > 0 && (Limite == 0 || tamanho <= Limite);
}

}  // namespace

void TLayoutBase::AssumirDataSet(TClientDataSet& DataSet) {
    TClientDataSet& ds = *FDataSetDados;
    if (!ds.Active() || DataSet.State() != dsBrowse) {
        ImportarDataSet(&DataSet, false);
        return;
    }
    const int total = DataSet.LinhasVisao();
    if (total == 0)
        return;
    // Each field gets its column, or its default: resolved once for all the rows. A field
    // declared twice takes its value once.
    struct TPar {
        int Origem;
        int Destino;
        const TField* Conversao;  // the field, when the column is of another kind or size
        int Limite;               // a text into a text field: the field's size (0: any size)
    };
    std::vector<TPar> pares;
    std::vector<std::pair<int, QVariant>> padroes;
    std::vector<char> resolvido(std::size_t(ds.FieldCount()), 0);
    for (const TDefinicao& d : FDefinicoes) {
        TField* destino = ds.FindField(d.Nome);
        if (!destino)
            continue;
        const TField* origem = DataSet.FindField(d.Nome);
        if (!origem)
            AvisarCampoAusente(d.Nome);
        if (std::exchange(resolvido[std::size_t(destino->Index())], 1))
            continue;
        if (origem) {
            const bool textos = (origem->DataType() == ftString || origem->DataType() == ftMemo) &&
                                (destino->DataType() == ftString || destino->DataType() == ftMemo);
            pares.push_back({origem->Index(), destino->Index(),
                             JaNoTipo(*origem, *destino) ? nullptr : destino,
                             !textos                           ? -1
                             : destino->DataType() == ftString ? destino->Size()
                                                               : 0});
        } else if (!d.ValorPadrao.isEmpty()) {
            padroes.emplace_back(destino->Index(), ValorPadraoCampo(d, destino->Index()));
        }
    }
    int carregadas = 0;
    try {
        for (int l = 0; l < total; ++l) {
            QVariant* celulas = DataSet.CelulasCarga(l);
            QVariant* linha = ds.NovaLinhaCarga();
            ++carregadas;
            for (const auto& [campo, valor] : padroes)
                linha[campo] = valor;
            for (const TPar& par : pares) {
                QVariant& valor = celulas[par.Origem];
                if (par.Conversao && !CabeNoTexto(valor, par.Limite))
                    linha[par.Destino] = par.Conversao->Converter(valor);
                else
                    linha[par.Destino].swap(valor);
            }
        }
    } catch (...) {
        // The row that failed goes; those before it stay, as ImportarDataSet leaves them.
        ds.ConcluirCarga();
        ds.Last();
        ds.Delete();
        throw;
    }
    ds.ConcluirCarga();
    // The cursor on the last row, where appending one by one leaves it.
    ds.SetRecNo(ds.RecordCount());
}

QVariant TLayoutBase::ValorPadraoCampo(const TDefinicao& d, int Campo) {
    // Stored as ImportarDataSet stores a default, in a row of a scratch copy of the fields.
    if (!FPadroesCarga) {
        FPadroesCarga = std::make_unique<TClientDataSet>();
        for (int i = 0; i < FDataSetDados->FieldDefs().Count(); ++i)
            FPadroesCarga->FieldDefs().Add(FDataSetDados->FieldDefs()[i]);
        FPadroesCarga->CreateDataSet();
        FPadroesCarga->SetLogChanges(false);
    }
    TClientDataSet& rascunho = *FPadroesCarga;
    rascunho.Append();
    try {
        ArmazenarValor(rascunho.Fields(Campo), d, d.ValorPadraoNumero, TValorConvertido());
    } catch (...) {
        rascunho.Cancel();
        throw;
    }
    QVariant valor = rascunho.Fields(Campo)->Value();
    rascunho.Cancel();
    return valor;
}

namespace {

// The innermost notes scope of the thread.
thread_local TLayoutBase::TEscopoAvisos* gEscopoAvisos = nullptr;

}  // namespace

TLayoutBase::TEscopoAvisos::TEscopoAvisos() : FAnterior(gEscopoAvisos) {
    gEscopoAvisos = this;
}

TLayoutBase::TEscopoAvisos::~TEscopoAvisos() {
    gEscopoAvisos = FAnterior;
}

void TLayoutBase::AvisarCampoAusente(const QString& Nome) {
    // Only repeats are dropped: the first note of a field always goes out.
    if (FCamposAusentesAvisados.contains(Nome))
        return;
    FCamposAusentesAvisados.insert(Nome);
    if (gEscopoAvisos != nullptr) {
        const QString chave =
            QString::fromLatin1(metaObject()->className()) + QLatin1Char('.') + Nome;
        if (gEscopoAvisos->FAvisados.contains(chave))
            return;
        gEscopoAvisos->FAvisados.insert(chave);
    }
    GravarLog(tlAlerta,
              QStringLiteral("[TLayoutBase.ImportarDataSet()] O Campo \"") + Nome +
                  QStringLiteral("\" não foi encontrado no DataSet."),
              true);
}
