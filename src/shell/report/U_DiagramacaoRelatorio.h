#pragma once

#include <QDateTime>
#include <QString>
#include <memory>
#include <vector>

#include "U_ExpressaoRelatorio.h"
#include "U_Relatorio.h"

class TMedidorTexto;
class TField;

// Lays a template out into prepared pages: the report title on the first page, the page header
// and the column header at the top of every page, each data band once per row of its dataset,
// the summary after the last one and the page footer at the bottom of every page. A band that
// does not fit above the footer goes to a new page.
class TDiagramacaoRelatorio {
  public:
    TDiagramacaoRelatorio(const TModeloRelatorio& modelo,
                          const std::vector<TDataSetRelatorio>& dataSets,
                          const TOnGetValue& onGetValue);
    ~TDiagramacaoRelatorio();

    TRelatorioPreparado Executar();

  private:
    struct TTrecho {
        TTrechoTexto::TTipo Tipo = TTrechoTexto::Literal;
        QString Texto;
        QString Formato;
        int DataSet = -1;
        int Coluna = -1;
        const TField* Campo = nullptr;
        TVariavelSistema VarSistema = TVariavelSistema::Nenhuma;
    };
    struct TObjeto {
        const TObjetoModelo* Modelo = nullptr;
        std::vector<TTrecho> Trechos;
        bool Constante = true;
        QString TextoConstante;
        QString LinhasConstantes;  // the constant text broken into lines (null: not broken)
        double AlturaConstante = 0;
        int Fonte = -1;
        int Imagem = -1;
    };
    struct TBanda {
        const TBandaModelo* Modelo = nullptr;
        std::vector<TObjeto> Objetos;
        int DataSet = -1;
    };

    void Compilar();
    TBanda CompilarBanda(const TBandaModelo& banda);
    TTrecho CompilarTrecho(const TTrechoTexto& t, const TObjetoModelo& objeto) const;
    int IndiceDataSet(const QString& nome) const;

    QString Avaliar(const TObjeto& objeto);
    // An object's visibility variable: answered with something other than 0 or empty.
    bool VariavelVerdadeira(const QString& nome) const;
    // Evaluates the band's objects into itens_ and returns the band's height.
    double AvaliarBanda(const TBanda& banda);
    // Breaks a text into the lines of its width; returns the height of those lines.
    double Quebrar(const QString& texto, int fonte, double largura, QString& linhas);

    void NovaPagina();
    void FecharPagina();
    // Prints a band at the current position, opening a new page first when it does not fit.
    void Imprimir(const TBanda* banda, bool podeQuebrar = true);
    void Colocar(const TBanda& banda, double altura, double topo);

    const TModeloRelatorio& modelo_;
    const std::vector<TDataSetRelatorio>& dataSets_;
    const TOnGetValue& onGetValue_;
    std::unique_ptr<TMedidorTexto> medidor_;

    TRelatorioPreparado preparado_;
    std::vector<TBanda> bandas_;
    const TBanda* titulo_ = nullptr;
    const TBanda* cabecalhoPagina_ = nullptr;
    const TBanda* cabecalhoColunas_ = nullptr;
    const TBanda* rodape_ = nullptr;

    std::vector<int> linhaAtual_;    // per dataset: the row its references read
    qint64 linhaNumero_ = 0;         // LINHA#: the row's number in its data band
    qint64 deslocamentoPagina_ = 0;  // PAGINA# of the first page, less 1
    QDateTime agora_;
    std::vector<TItemRelatorio> itensBanda_;  // the band being evaluated, relative to the band

    double y_ = 0;
    double limite_ = 0;       // where the page footer begins
    double inicioCorpo_ = 0;  // under the headers of the current page
    bool paginaAberta_ = false;
};
