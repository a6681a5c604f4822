// The page as the product builds it, plus one sheet view registered under its own kind `test`, so
// the browser tests can open, edit, discard and restore a sheet of known behaviour.
// Test-only: the product's build never includes it.
import '../../../../app/theme/fonts.css';
import '../../../../app/theme/colors.css';
import '../../../../app/theme/tokens.css';
import '../../../../app/theme/base.css';
import { mount } from 'svelte';
import App from '../../../../app/App.svelte';
import { registerFeatures } from '../../../../app/workspace/registry/registration';
import TestSheet from './TestSheet.svelte';

const { registry } = registerFeatures();
registry.setUnit('harness');
registry.sheet('test', async () => TestSheet);
mount(App, { target: document.getElementById('app')!, props: { registry } });
