#pragma once

#include <QPointer>
#include <QString>

#include "U_CadastroPadrao.h"

class QLabel;
class QPushButton;
class TDBEditVorstal;
class TF_FrameBase;

// The saved filters of one register window (the caller) for one user: the list of the filters
// of the tenant, the user and the caller, and per filter its number, description, criteria and
// orderings (two embedded child grids). The filters saved here appear in the caller's filter
// combo. Opened non-modally by the caller's "Manutenção de Filtros" and closed with it; while
// open it searches the caller's business object (also after the caller recreates it).
//
// Create with TF_CadastroPadrao::Criar<TF_CadPesquisa>(caller, tenant, user).
class TF_CadPesquisa : public TF_CadastroPadrao {
    Q_OBJECT
  public:
    TF_CadPesquisa(TF_CadastroPadrao* AOwner, const QString& ALicence, qint64 AUser);
    ~TF_CadPesquisa() override;

    TF_CadastroPadrao* Chamador() const { return FOwner.data(); }

    // --- Components ---
    QLabel* SP_Formulario() const { return spFormulario_; }
    QLabel* SP_Usuario() const { return spUsuario_; }
    QPushButton* btbSQL() const { return btbSQL_; }
    TDBEditVorstal* dbeIDPesquisa() const { return dbeIDPesquisa_; }
    TDBEditVorstal* dbeDesPesquisa() const { return dbeDesPesquisa_; }
    TF_FrameBase* FM_PesquisaCriterio() const { return fmPesquisaCriterio_; }
    TF_FrameBase* FM_PesquisaOrdem() const { return fmPesquisaOrdem_; }

    // --- Overrides ---
    void ConfigurarFormulario() override;
    // The new filter object: tenant, user, the caller's name as caller key, and the caller's
    // business class and object as its reference (which builds the column list).
    void ConfigurarObjetoNegocio(TClasseNegocio* Objeto) override;
    // Hides the key, the owner's name and the tenant's name: number and description remain.
    void FormatarCamposLista(TField* Campo) override;
    void ParametrizarListaObjetosFilhos() override;

    // --- Handlers ---
    // The base inclusion, then the new row's key: tenant, user, caller key and the next
    // number of SEQ_PESQUISA.
    void BB_IncluirClick() override;
    // The current filter's query in an information box (the button is hidden).
    void btbSQLClick();
    // Deleting always starts from the last criterion / ordering not yet marked.
    void FM_PesquisaCriterioExcluirClick();
    void FM_PesquisaOrdemExcluirClick();

  private:
    void MontarComponentes();
    // Confirms the question, then deletes the last row of the grid's list not yet marked for
    // deletion through the grid's own "Excluir".
    void ExcluirUltimo(TF_FrameBase* Frame, const QString& Pergunta);

    QPointer<TF_CadastroPadrao> FOwner;
    QString Fchmpesquisa;
    QString FLicence;
    qint64 FUser = 0;

    QLabel* spFormulario_ = nullptr;
    QLabel* spUsuario_ = nullptr;
    QPushButton* btbSQL_ = nullptr;
    TDBEditVorstal* dbeIDPesquisa_ = nullptr;
    TDBEditVorstal* dbeDesPesquisa_ = nullptr;
    TF_FrameBase* fmPesquisaCriterio_ = nullptr;
    TF_FrameBase* fmPesquisaOrdem_ = nullptr;
};
