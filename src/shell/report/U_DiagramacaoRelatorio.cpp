/*
 * Turns a report model and its datasets into finished pages of positioned items. Executar first
 * compiles the bands, resolving dataset, field, font and image names to indexes, then walks the
 * data rows and prints band after band. Printing a band means evaluating it into itensBanda_,
 * breaking the page if it does not fit, and moving the items onto the current page. The row
 * positions, sums, page position and the pages themselves are members shared by these steps, so
 * their order matters. One object serves one run.
 */
#include "U_DiagramacaoRelatorio.h"

#include <QDate>
#include <QTime>
#include <algorithm>

#include "U_ClientDataSet.h"
#include "U_Field.h"
#include "U_MedidorTexto.h"
#include "U_VorstalException.h"

namespace {

// Stands for the page count until the last page is known.
const QChar kTotalPaginas(0xE000);

}  // namespace

TDiagramacaoRelatorio::TDiagramacaoRelatorio(const TModeloRelatorio& modelo,
                                             const std::vector<TDataSetRelatorio>& dataSets,
                                             const TOnGetValue& onGetValue)
    : modelo_(modelo),
      dataSets_(dataSets),
      onGetValue_(onGetValue),
      medidor_(std::make_unique<TMedidorTexto>()) {}

TDiagramacaoRelatorio::~TDiagramacaoRelatorio() = default;

// To be called before Executar: the hooks are looked at each time a band is printed.
void TDiagramacaoRelatorio::DefinirEventosImpressao(const TOnImprimirBanda& antes,
                                                    const TOnImprimirBanda& depois) {
    antes_ = antes;
    depois_ = depois;
}

// Gives -1 both for an unknown name and for a name bound to a null dataset, so callers need one
// test. Case is ignored and the first entry of a name decides.
int TDiagramacaoRelatorio::IndiceDataSet(const QString& nome) const {
    for (std::size_t i = 0; i < dataSets_.size(); ++i)
        if (dataSets_[i].Nome.compare(nome, Qt::CaseInsensitive) == 0)
            return dataSets_[i].DataSet != nullptr ? int(i) : -1;
    return -1;
}

// Resolves one piece of an object's text, so that Avaliar works by index on each row without
// looking names up again. Problems in the model therefore show before the first page is made.
TDiagramacaoRelatorio::TTrecho TDiagramacaoRelatorio::CompilarTrecho(const TTrechoTexto& t,
                                                                     const TObjetoModelo& objeto) {
    TTrecho c;
    c.Tipo = t.Tipo;
    c.Texto = t.Texto;
    // A format of the piece itself wins over the object's.
    c.Formato = t.Formato.isEmpty() ? objeto.Formato : t.Formato;
    c.VarSistema = t.VarSistema;
    if (t.Tipo != TTrechoTexto::Campo)
        return c;
    c.DataSet = IndiceDataSet(t.DataSet);
    if (c.DataSet < 0)
        throw EVorstalError(
            QStringLiteral("O conjunto de dados %1 não está vinculado ao relatório.")
                .arg(t.DataSet),
            QStringLiteral("Texto do modelo: %1").arg(objeto.Texto));
    const TDataSetRelatorio& ds = dataSets_[std::size_t(c.DataSet)];
    // Tested before the field is looked up, so a withheld field may even be absent from the
    // dataset. Its sum is never registered either.
    if (ds.CamposOcultos.contains(t.Texto, Qt::CaseInsensitive)) {
        // A withheld field prints empty.
        c.Tipo = TTrechoTexto::Literal;
        c.Texto.clear();
        return c;
    }
    const TField* campo = ds.DataSet->FindField(t.Texto);
    if (campo == nullptr)
        throw EVorstalError(QStringLiteral("O campo \"%1\" não existe no conjunto de dados %2.")
                                .arg(t.Texto, ds.Nome),
                            QStringLiteral("Texto do modelo: %1").arg(objeto.Texto));
    c.Campo = campo;
    c.Coluna = campo->Index();
    // Each written sum gets an accumulator of its own, which Somar feeds. Inside a group footer it
    // prints the group's value, elsewhere the running total.
    if (t.Soma) {
        TSoma soma;
        soma.DataSet = c.DataSet;
        soma.Coluna = c.Coluna;
        soma.DoGrupo = compilando_ == TTipoBanda::RodapeGrupo;
        // ImprimirDados compares this pointer with the footer's model to know which sums to
        // restart.
        soma.Banda = compilandoBanda_;
        somas_.push_back(soma);
        c.Soma = int(somas_.size() - 1);
    }
    return c;
}

TDiagramacaoRelatorio::TBanda TDiagramacaoRelatorio::CompilarBanda(const TBandaModelo& banda) {
    TBanda b;
    // Points into the model, so the model's bands must not move while the report is laid out.
    b.Modelo = &banda;
    b.Impressa.Tipo = banda.Tipo;
    b.Impressa.Nome = banda.Nome;
    // CompilarTrecho reads these two to know which band a sum belongs to, so they are set before
    // the objects are compiled.
    compilando_ = banda.Tipo;
    compilandoBanda_ = &banda;
    if (banda.Tipo == TTipoBanda::Dados || banda.Tipo == TTipoBanda::CabecalhoGrupo ||
        banda.Tipo == TTipoBanda::RodapeGrupo) {
        b.DataSet = IndiceDataSet(banda.DataSet);
        if (b.DataSet < 0)
            throw EVorstalError(QStringLiteral("O conjunto de dados %1 não está vinculado ao "
                                               "relatório.")
                                    .arg(banda.DataSet));
    }
    if (!banda.Condicao.isEmpty()) {
        const TField* campo = dataSets_[std::size_t(b.DataSet)].DataSet->FindField(banda.Condicao);
        if (campo == nullptr)
            throw EVorstalError(QStringLiteral("O campo \"%1\" não existe no conjunto de dados %2.")
                                    .arg(banda.Condicao, banda.DataSet));
        // The group breaks when the value in this column changes.
        b.Condicao = campo->Index();
    }
    if (!banda.Mestre.isEmpty()) {
        b.Mestre = IndiceDataSet(banda.Mestre);
        if (b.Mestre < 0)
            throw EVorstalError(QStringLiteral("O conjunto de dados %1 não está vinculado ao "
                                               "relatório.")
                                    .arg(banda.Mestre));
        const auto coluna = [this](int ds, const QString& nome, const QString& dsNome) {
            const TField* campo = dataSets_[std::size_t(ds)].DataSet->FindField(nome);
            if (campo == nullptr)
                throw EVorstalError(
                    QStringLiteral("O campo \"%1\" não existe no conjunto de dados %2.")
                        .arg(nome, dsNome));
            return campo->Index();
        };
        // Column k of the detail is matched with column k of the master, so CamposMestre needs at
        // least as many names as CamposDetalhe.
        for (int i = 0; i < banda.CamposDetalhe.size(); ++i) {
            b.ColunasDetalhe.push_back(coluna(b.DataSet, banda.CamposDetalhe[i], banda.DataSet));
            b.ColunasMestre.push_back(coluna(b.Mestre, banda.CamposMestre[i], banda.Mestre));
        }
    }
    for (const TObjetoModelo& o : banda.Objetos) {
        TObjeto c;
        c.Modelo = &o;
        // A named object gets a slot in the structure handed to the hooks, and Nomeado is its
        // index there.
        if (!o.Nome.isEmpty()) {
            c.Nomeado = int(b.Impressa.Objetos.size());
            b.Impressa.Objetos.push_back(TObjetoImpresso{o.Nome, QString(), true});
        }
        if (o.Tipo == TTipoObjeto::Imagem) {
            preparado_.Imagens.push_back(o.Imagem);
            c.Imagem = int(preparado_.Imagens.size() - 1);
        } else if (o.Tipo == TTipoObjeto::Texto) {
            // The same index serves the output's font list and the measurer. A font is therefore
            // added to the measurer exactly when IndiceFonte has added it to the list; otherwise
            // the two would drift apart.
            const std::size_t antes = preparado_.Fontes.size();
            c.Fonte = preparado_.IndiceFonte(o.Fonte);
            if (preparado_.Fontes.size() != antes)
                medidor_->AdicionarFonte(o.Fonte);
            for (const TTrechoTexto& t : ExpressaoRelatorio::Analisar(o.Texto)) {
                c.Trechos.push_back(CompilarTrecho(t, o));
                if (c.Trechos.back().Tipo != TTrechoTexto::Literal)
                    c.Constante = false;
            }
            // Text without fields or variables is joined and wrapped once here instead of on every
            // row. A stretching area 10 high with 3 lines of 4 becomes 12 high; with 2 lines it
            // stays at 10.
            if (c.Constante) {
                for (const TTrecho& t : c.Trechos)
                    c.TextoConstante += t.Texto;
                c.AlturaConstante = o.Area.height();
                if (o.Quebrar || o.Esticar) {
                    const int n = medidor_->Quebrar(c.TextoConstante, c.Fonte, o.Area.width(),
                                                    c.LinhasConstantes);
                    if (o.Esticar)
                        c.AlturaConstante =
                            std::max(o.Area.height(), n * medidor_->AlturaLinha(c.Fonte));
                }
            }
        }
        b.Objetos.push_back(std::move(c));
    }
    return b;
}

void TDiagramacaoRelatorio::Compilar() {
    bandas_.reserve(modelo_.Bandas.size());
    for (const TBandaModelo& banda : modelo_.Bandas)
        bandas_.push_back(CompilarBanda(banda));
    // Pointers into bandas_ are taken in this second pass, when the vector no longer grows and its
    // elements stay in place.
    for (TBanda& b : bandas_) {
        TBanda** alvo = nullptr;
        switch (b.Modelo->Tipo) {
            case TTipoBanda::TituloRelatorio:
                alvo = &titulo_;
                break;
            case TTipoBanda::CabecalhoPagina:
                alvo = &cabecalhoPagina_;
                break;
            case TTipoBanda::CabecalhoColunas:
                alvo = &cabecalhoColunas_;
                break;
            case TTipoBanda::RodapePagina:
                alvo = &rodape_;
                break;
            default:
                break;
        }
        // The first band of each of these kinds is used; a further one is compiled but not
        // printed.
        if (alvo != nullptr && *alvo == nullptr)
            *alvo = &b;
    }
    linhaAtual_.assign(dataSets_.size(), -1);
    for (std::size_t i = 0; i < dataSets_.size(); ++i) {
        const TClientDataSet* ds = dataSets_[i].DataSet;
        if (ds == nullptr)
            continue;
        const int atual = ds->LinhaAtualVisao();
        // Before the data loops run, fields show the dataset's current row, or the first when
        // there is none. This is what a title or header on page one prints. An empty dataset gives
        // -1 and its fields print nothing.
        linhaAtual_[i] = atual >= 0 ? atual : (ds->LinhasVisao() > 0 ? 0 : -1);
    }
}

// Builds the text of an object from its compiled pieces, using the current rows, sums and page.
QString TDiagramacaoRelatorio::Avaliar(const TObjeto& objeto) {
    if (objeto.Constante)
        return objeto.TextoConstante;
    QString texto;
    for (const TTrecho& t : objeto.Trechos) {
        switch (t.Tipo) {
            case TTrechoTexto::Literal:
                texto += t.Texto;
                break;
            case TTrechoTexto::Campo: {
                // Shows what Somar has added up to this moment. A sum placed in a header therefore
                // covers the rows printed before it.
                if (t.Soma >= 0) {
                    const TSoma& soma = somas_[std::size_t(t.Soma)];
                    texto += ExpressaoRelatorio::Formatar(
                        QVariant::fromValue(soma.DoGrupo ? soma.Grupo : soma.Total), t.Formato,
                        nullptr);
                    break;
                }
                const int linha = linhaAtual_[std::size_t(t.DataSet)];
                if (linha < 0)
                    break;
                const TClientDataSet* ds = dataSets_[std::size_t(t.DataSet)].DataSet;
                texto += ExpressaoRelatorio::Formatar(ds->ValorVisao(linha, t.Coluna), t.Formato,
                                                      t.Campo);
                break;
            }
            case TTrechoTexto::Variavel: {
                QVariant valor;
                if (onGetValue_)
                    onGetValue_(t.Texto, valor);
                texto += ExpressaoRelatorio::Formatar(valor, t.Formato, nullptr);
                break;
            }
            case TTrechoTexto::Sistema:
                switch (t.VarSistema) {
                    case TVariavelSistema::Pagina:
                        // The current page is already in the list, so its size is the page's
                        // number. With an offset of 4 the second page prints 6.
                        texto += ExpressaoRelatorio::Formatar(
                            QVariant(qint64(preparado_.Paginas.size()) + deslocamentoPagina_),
                            t.Formato, nullptr);
                        break;
                    case TVariavelSistema::TotalPaginas:
                        // One placeholder character, replaced in Executar after the last page is
                        // closed. The text is wrapped with the placeholder in it, and the piece's
                        // format is not applied.
                        texto += kTotalPaginas;
                        break;
                    case TVariavelSistema::Linha:
                        texto += ExpressaoRelatorio::Formatar(QVariant(linhaNumero_), t.Formato,
                                                              nullptr);
                        break;
                    case TVariavelSistema::Data:
                        texto += ExpressaoRelatorio::Formatar(QVariant(agora_.date()), t.Formato,
                                                              nullptr);
                        break;
                    case TVariavelSistema::Hora:
                        texto += t.Formato.isEmpty()
                                     ? agora_.time().toString(QStringLiteral("HH:mm:ss"))
                                     : ExpressaoRelatorio::Formatar(QVariant(agora_), t.Formato,
                                                                    nullptr);
                        break;
                    case TVariavelSistema::Nenhuma:
                        break;
                }
                break;
        }
    }
    return texto;
}

// Decides visibility from the host's answer. Null, empty text, "0" and "0.00" are false; another
// number such as "2", or text that is not a number, is true.
bool TDiagramacaoRelatorio::VariavelVerdadeira(const QString& nome) const {
    QVariant valor;
    if (onGetValue_)
        onGetValue_(nome, valor);
    if (!valor.isValid() || valor.isNull())
        return false;
    const QString texto = valor.toString().trimmed();
    bool numero = false;
    const double n = texto.toDouble(&numero);
    return numero ? n != 0.0 : !texto.isEmpty();
}

// Fills itensBanda_ with the band's items in coordinates of the band and returns its height, or -1
// when the hook hid it. The list is shared, so Colocar must take the items before another band is
// evaluated.
double TDiagramacaoRelatorio::AvaliarBanda(TBanda& banda) {
    itensBanda_.clear();
    double altura = banda.Modelo->Altura;
    // With a hook, the named objects are evaluated first and handed to it.
    const bool gancho =
        (antes_ || depois_) && (!banda.Impressa.Objetos.empty() || !banda.Impressa.Nome.isEmpty());
    if (gancho) {
        // Height, visibility and texts are set afresh at each printing, since the hook may have
        // changed them the time before.
        banda.Impressa.Altura = banda.Modelo->Altura;
        banda.Impressa.Visivel = true;
        for (const TObjeto& objeto : banda.Objetos) {
            if (objeto.Nomeado < 0)
                continue;
            const TObjetoModelo& m = *objeto.Modelo;
            TObjetoImpresso& o = banda.Impressa.Objetos[std::size_t(objeto.Nomeado)];
            o.Visivel = m.Visivel.isEmpty() || VariavelVerdadeira(m.Visivel);
            o.Texto = m.Tipo == TTipoObjeto::Texto ? Avaliar(objeto) : QString();
        }
        if (antes_) {
            // The hook may change the height, the visibility and the text of the named objects;
            // what it leaves there is what gets printed.
            antes_(banda.Impressa);
            if (!banda.Impressa.Visivel)
                return -1;
            // A negative height from the hook becomes 0, because -1 is the sign for a hidden band.
            altura = std::max(0.0, banda.Impressa.Altura);
        }
    }
    for (const TObjeto& objeto : banda.Objetos) {
        const TObjetoModelo& m = *objeto.Modelo;
        const TObjetoImpresso* impresso = gancho && objeto.Nomeado >= 0
                                              ? &banda.Impressa.Objetos[std::size_t(objeto.Nomeado)]
                                              : nullptr;
        // For a named object this flag already includes the model's visibility variable, so the
        // variable is not asked again.
        if (impresso != nullptr ? !impresso->Visivel
                                : !m.Visivel.isEmpty() && !VariavelVerdadeira(m.Visivel))
            continue;
        TItemRelatorio item;
        item.Tipo = m.Tipo;
        item.Cor = m.Cor.rgba();
        switch (m.Tipo) {
            case TTipoObjeto::Texto: {
                item.Area = m.Area;
                item.Fonte = objeto.Fonte;
                item.Alinhamento = m.Alinhamento;
                // A constant text that the hook left alone falls through to the lines wrapped at
                // compile time; a changed one has to be wrapped again.
                if (impresso != nullptr &&
                    (!objeto.Constante || impresso->Texto != objeto.TextoConstante)) {
                    item.Texto = impresso->Texto;
                    if (m.Quebrar || m.Esticar) {
                        const int n = medidor_->Quebrar(item.Texto, objeto.Fonte, m.Area.width(),
                                                        item.Linhas);
                        if (m.Esticar)
                            item.Area.setHeight(
                                std::max(m.Area.height(), n * medidor_->AlturaLinha(objeto.Fonte)));
                    }
                } else if (objeto.Constante) {
                    item.Texto = objeto.TextoConstante;
                    item.Linhas = objeto.LinhasConstantes;
                    item.Area.setHeight(objeto.AlturaConstante);
                } else {
                    item.Texto = Avaliar(objeto);
                    if (m.Quebrar || m.Esticar) {
                        const int n = medidor_->Quebrar(item.Texto, objeto.Fonte, m.Area.width(),
                                                        item.Linhas);
                        if (m.Esticar)
                            item.Area.setHeight(
                                std::max(m.Area.height(), n * medidor_->AlturaLinha(objeto.Fonte)));
                    }
                }
                // The band grows when both it and the object stretch, and never shrinks. A band 20
                // high whose text ends at 26 becomes 26.
                if (m.Esticar && banda.Modelo->Esticar)
                    altura = std::max(altura, item.Area.bottom());
                break;
            }
            case TTipoObjeto::Linha:
                item.Linha = m.Linha;
                item.Espessura = m.Espessura;
                break;
            case TTipoObjeto::Retangulo:
                item.Area = m.Area;
                item.Espessura = m.Espessura;
                // Zero is a fully transparent colour, which stands for no fill.
                item.Preenchimento = m.Preenchimento.isValid() ? m.Preenchimento.rgba() : 0;
                break;
            case TTipoObjeto::Imagem:
                item.Area = m.Area;
                item.Imagem = objeto.Imagem;
                item.Proporcional = m.Proporcional;
                break;
        }
        itensBanda_.push_back(std::move(item));
    }
    return altura;
}

// Moves the evaluated items onto the last page, shifting them from band to page coordinates. The
// band records them as a half-open range: 3 items added to a page holding 12 give Inicio 12 and
// Fim 15.
void TDiagramacaoRelatorio::Colocar(const TBanda& banda, double altura, double topo) {
    TPaginaRelatorio& pagina = preparado_.Paginas.back();
    const QPointF origem(modelo_.Pagina.MargemEsquerda, topo);
    TBandaRelatorio b;
    b.Tipo = banda.Modelo->Tipo;
    b.Topo = topo;
    b.Altura = altura;
    b.Inicio = int(pagina.Itens.size());
    for (TItemRelatorio& item : itensBanda_) {
        if (item.Tipo == TTipoObjeto::Linha)
            item.Linha.translate(origem);
        else
            item.Area.translate(origem);
        pagina.Itens.push_back(std::move(item));
    }
    b.Fim = int(pagina.Itens.size());
    pagina.Bandas.push_back(b);
    itensBanda_.clear();
}

void TDiagramacaoRelatorio::NovaPagina() {
    const TPaginaModelo& p = modelo_.Pagina;
    TPaginaRelatorio pagina;
    pagina.Largura = p.Largura;
    pagina.Altura = p.Altura;
    pagina.MargemEsquerda = p.MargemEsquerda;
    pagina.MargemSuperior = p.MargemSuperior;
    pagina.MargemDireita = p.MargemDireita;
    pagina.MargemInferior = p.MargemInferior;
    // The page has to be in the list before its bands are printed: Colocar writes to the last page
    // and the page number is the list's size.
    preparado_.Paginas.push_back(std::move(pagina));
    paginaAberta_ = true;
    y_ = p.MargemSuperior;
    // The footer's height is kept free from the start. A page 297 high with a bottom margin of 10
    // and a footer of 8 gives a limit of 279.
    limite_ = p.Altura - p.MargemInferior - (rodape_ != nullptr ? rodape_->Modelo->Altura : 0);
    // The title goes above the page header, on the first page only. These bands may not break the
    // page: a header too tall for it would otherwise open new pages without end.
    if (preparado_.Paginas.size() == 1 && titulo_ != nullptr)
        Imprimir(titulo_, false);
    if (cabecalhoPagina_ != nullptr)
        Imprimir(cabecalhoPagina_, false);
    if (cabecalhoColunas_ != nullptr)
        Imprimir(cabecalhoColunas_, false);
    // Imprimir compares with this to know whether the page holds anything below its headers.
    inicioCorpo_ = y_;
}

// Prints the footer last, when the page's contents are known. Its place is counted from the bottom
// by the model's height, whatever height the evaluation returned. A footer hidden by the hook
// leaves its space blank.
void TDiagramacaoRelatorio::FecharPagina() {
    if (rodape_ != nullptr) {
        const double altura = AvaliarBanda(*rodape_);
        if (altura >= 0)
            Colocar(
                *rodape_, altura,
                modelo_.Pagina.Altura - modelo_.Pagina.MargemInferior - rodape_->Modelo->Altura);
    }
    paginaAberta_ = false;
}

// Evaluates a band, breaks the page if needed, places it and moves y_ down. False means that the
// hook hid the band, which ImprimirDados uses to leave the row out of the sums.
bool TDiagramacaoRelatorio::Imprimir(TBanda* banda, bool podeQuebrar) {
    double altura = AvaliarBanda(*banda);
    if (altura < 0)
        return false;
    // Breaks only when something already stands in the body, so a band taller than a page is
    // printed there instead of producing empty pages for ever. The small margin absorbs rounding
    // in the added heights. For a band that moves, the first hook runs twice and the second once.
    if (podeQuebrar && y_ + altura > limite_ + 1e-6 && y_ > inicioCorpo_ + 1e-6) {
        // The band is evaluated again on the new page: page variables change.
        FecharPagina();
        NovaPagina();
        altura = AvaliarBanda(*banda);
        if (altura < 0)
            return false;
    }
    Colocar(*banda, altura, y_);
    y_ += altura;
    if (depois_ && (!banda->Impressa.Objetos.empty() || !banda->Impressa.Nome.isEmpty()))
        depois_(banda->Impressa);
    return true;
}

// Adds one row to each sum over this dataset, whichever band the sum is written in. It runs after
// the row's band is printed, so the footer of a page closed by that row does not include it yet.
void TDiagramacaoRelatorio::Somar(int dataSet, int linha) {
    for (TSoma& soma : somas_) {
        if (soma.DataSet != dataSet)
            continue;
        const QVariant v = dataSets_[std::size_t(dataSet)].DataSet->ValorVisao(linha, soma.Coluna);
        // Null values add nothing.
        if (!v.isValid() || v.isNull())
            continue;
        const Currency c = v.typeId() == qMetaTypeId<Currency>()
                               ? v.value<Currency>()
                               : Currency::FromDouble(v.toDouble());
        // Both values grow together. ImprimirDados clears the group's at each footer, and the
        // total runs to the end of the report.
        soma.Total += c;
        soma.Grupo += c;
    }
}

// Prints, for the master's current row, each detail band bound to its dataset. ImprimirDados calls
// it back for the detail's own rows, so details can be nested.
void TDiagramacaoRelatorio::ImprimirDetalhes(const TBanda& mestre) {
    const int linhaMestre = linhaAtual_[std::size_t(mestre.DataSet)];
    const TClientDataSet* dsMestre = dataSets_[std::size_t(mestre.DataSet)].DataSet;
    for (TBanda& d : bandas_) {
        if (d.Mestre != mestre.DataSet || d.Modelo->Tipo != TTipoBanda::Dados)
            continue;
        const TClientDataSet* ds = dataSets_[std::size_t(d.DataSet)].DataSet;
        std::vector<int> linhas;
        // Scans the whole detail view for each master row, so the work grows with the product of
        // the two row counts. The keys are compared as text, so "1" and "01" do not match. Without
        // key columns every detail row is taken.
        for (int i = 0; i < ds->LinhasVisao(); ++i) {
            bool igual = true;
            for (std::size_t k = 0; k < d.ColunasDetalhe.size() && igual; ++k)
                igual = ds->ValorVisao(i, d.ColunasDetalhe[k]).toString() ==
                        dsMestre->ValorVisao(linhaMestre, d.ColunasMestre[k]).toString();
            if (igual)
                linhas.push_back(i);
        }
        // ImprimirDados restarts the line number for the detail, so the master's is put back for
        // its group footer and its next detail band.
        const int numero = linhaNumero_;
        ImprimirDados(d, &linhas);
        linhaNumero_ = numero;
    }
}

// Prints a data band over the given view rows, or over the whole view when Linhas is null, with
// its group header, group footer and details around it.
void TDiagramacaoRelatorio::ImprimirDados(TBanda& banda, const std::vector<int>* Linhas) {
    const std::size_t d = std::size_t(banda.DataSet);
    const TClientDataSet* ds = dataSets_[d].DataSet;
    // The group bands of the same dataset (the first of each kind).
    TBanda* cabecalho = nullptr;
    TBanda* rodape = nullptr;
    for (TBanda& b : bandas_) {
        if (b.DataSet != banda.DataSet)
            continue;
        if (b.Modelo->Tipo == TTipoBanda::CabecalhoGrupo && cabecalho == nullptr)
            cabecalho = &b;
        else if (b.Modelo->Tipo == TTipoBanda::RodapeGrupo && rodape == nullptr)
            rodape = &b;
    }
    std::vector<int> todas;
    if (Linhas == nullptr) {
        todas.resize(std::size_t(ds->LinhasVisao()));
        for (std::size_t i = 0; i < todas.size(); ++i)
            todas[i] = int(i);
        Linhas = &todas;
    }
    const std::vector<int>& sel = *Linhas;
    // Here n is a position in the selection, not a view row. With the rows {4, 7}, positions 0 and
    // 1 compare rows 4 and 7, so a detail's groups depend on its selected rows alone.
    auto chave = [ds, &sel](const TBanda* g, int n) {
        return ds->ValorVisao(sel[std::size_t(n)], g->Condicao).toString();
    };
    const int linhas = int(sel.size());
    const int anterior = linhaAtual_[d];
    linhaNumero_ = 0;
    const bool temDetalhes = std::any_of(bandas_.begin(), bandas_.end(), [&banda](const TBanda& b) {
        return b.Mestre == banda.DataSet && b.Modelo->Tipo == TTipoBanda::Dados;
    });
    for (int n = 0; n < linhas; ++n) {
        const int i = sel[std::size_t(n)];
        // Set before anything is printed, so the headers and the group header read the new row. It
        // stays on the last row after the loop, which is what a summary then shows.
        linhaAtual_[d] = i;
        linhaNumero_ = n + 1;
        // With the keys A, A, B the header prints before rows 1 and 3, and the footer after rows 2
        // and 3. The rows have to come sorted by the group, or a key that returns opens a new
        // group.
        if (cabecalho != nullptr && (n == 0 || chave(cabecalho, n) != chave(cabecalho, n - 1)))
            Imprimir(cabecalho);
        // A row whose band a hook hid is not summed.
        if (Imprimir(&banda))
            Somar(banda.DataSet, i);
        // Comes before the group footer, so that the footer's sums already include this row's
        // details.
        if (temDetalhes)
            ImprimirDetalhes(banda);
        if (rodape != nullptr && (n + 1 == linhas || chave(rodape, n) != chave(rodape, n + 1))) {
            Imprimir(rodape);
            // The footer's sums start again for the next group (also sums of a detail
            // dataset written in a master's footer).
            for (TSoma& soma : somas_)
                if (soma.Banda == rodape->Modelo)
                    soma.Grupo = Currency();
        }
    }
    if (linhas == 0)
        linhaAtual_[d] = anterior;
}

// Runs the whole layout and hands over the result. Compilar has to come before NovaPagina, which
// already prints the title and the headers.
TRelatorioPreparado TDiagramacaoRelatorio::Executar() {
    // Taken once, so date and time are the same on all pages.
    agora_ = QDateTime::currentDateTime();
    preparado_.Titulo = modelo_.Titulo;
    if (!modelo_.VariavelPrimeiraPagina.isEmpty() && onGetValue_) {
        QVariant primeira;
        onGetValue_(modelo_.VariavelPrimeiraPagina, primeira);
        bool ok = false;
        const qint64 n = primeira.toString().trimmed().toLongLong(&ok);
        // An answer of 5 gives an offset of 4, so the first page prints 5. Text that is not a
        // whole number, zero or a negative leaves the offset alone.
        if (ok && n > 0)
            deslocamentoPagina_ = n - 1;
    }
    Compilar();
    NovaPagina();
    // Bands print in the model's order, so a summary band must stand after the data bands whose
    // totals it shows.
    for (TBanda& banda : bandas_) {
        switch (banda.Modelo->Tipo) {
            case TTipoBanda::Dados:
                // A detail band prints under each row of its master.
                if (banda.Mestre < 0)
                    ImprimirDados(banda);
                break;
            case TTipoBanda::Sumario:
                Imprimir(&banda);
                break;
            default:
                break;
        }
    }
    FecharPagina();

    // Counts the pages made, without the offset: three pages numbered from 5 still show a total of
    // 3.
    const QString total = QString::number(preparado_.Paginas.size());
    for (TPaginaRelatorio& pagina : preparado_.Paginas) {
        for (TItemRelatorio& item : pagina.Itens) {
            if (item.Tipo != TTipoObjeto::Texto || !item.Texto.contains(kTotalPaginas))
                continue;
            // The whole text and its wrapped lines are kept separately, so both are replaced; the
            // lines are not wrapped again.
            item.Texto.replace(kTotalPaginas, total);
            if (!item.Linhas.isNull())
                item.Linhas.replace(kTotalPaginas, total);
        }
    }
    // The result is moved out, which leaves this object without its pages.
    return std::move(preparado_);
}
